#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

class Field;
class Stage;
class EnemyUnit;

// Every enemy formation of the level, lined up along forward in front of the
// player field; one of them, the active field, is being fought.
class EnemyField : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Template<Field> _fieldPrefab;

    void CreateFields(glm::ivec2 fieldSize, const std::vector<Stage>& stageList, glm::vec3 initialPosition);
    Field* ActiveField() const;
    int ActiveFieldIndex() const { return _activeFieldIndex; }
    const std::vector<Field*>& Fields() const { return _fields; }
    // Drops the wall in front of the field just cleared and activates the next one.
    void NextField();

private:
    Field* CreateField(int index, bool hasWall, const std::vector<engine::Template<EnemyUnit>>& units);
    void WakeFieldsInView();

    glm::vec3 _initialPosition{0.0f};
    glm::ivec2 _fieldSize{0, 0};
    std::vector<Field*> _fields;
    int _activeFieldIndex = 0;
};
