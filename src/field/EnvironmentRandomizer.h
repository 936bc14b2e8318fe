#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "game/FieldType.h"

class EnvironmentPiece;

// Lays random scenery pieces of the level's grid type end to end along forward,
// behind the player field and under every stage.
class EnvironmentRandomizer : public engine::Component {
public:
    struct FieldData {
        ::FieldType Type = ::FieldType::Field_3x3;
        glm::ivec2 Size{0, 0};
        float EnvironmentLenght = 0.0f;
    };
    // A scenery template with the grid type its EnvironmentPiece carries, so that a
    // piece can be chosen without making it first.
    struct EnvironmentTemplate {
        ::FieldType FieldType = ::FieldType::Field_3x3;
        engine::Template<EnvironmentPiece> Template;
    };

    // Authored in the scene or template.
    std::vector<FieldData> _fieldSizeMatches;
    std::vector<EnvironmentTemplate> _enviroments;

    void Randomize(glm::ivec2 fieldSize, int stageCount);

private:
    void CreateEnvironment(const FieldData& fieldData, int index);
    const engine::Template<EnvironmentPiece>* PickEnviroment(const FieldData& fieldData) const;
    glm::vec3 CalcPosition(const FieldData& fieldData, int stageIndex) const;
};
