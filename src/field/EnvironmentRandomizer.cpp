/*
 * Covers the level with scenery by instantiating one random fitting piece per slot along z.
 * Randomize finds the entry for the grid size and decides the slots; for each slot
 * CreateEnvironment picks a template and shifts the new piece by slot number times piece length.
 */
#include "field/EnvironmentRandomizer.h"

#include <string>

#include "core/Extentions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "field/EnvironmentPiece.h"

void EnvironmentRandomizer::Randomize(glm::ivec2 fieldSize, int stageCount) {
    FieldData fieldData;
    for (const FieldData& entry : _fieldSizeMatches)
        if (entry.Size == fieldSize) {
            fieldData = entry;
            break;
        }

    CreateEnvironment(fieldData, -1);
    CreateEnvironment(fieldData, 0);
    int index = 0;
    // One piece serves two stages, rounded up: 3 stages use slots -1, 0, 1 and 2, and so do 4,
    // while 5 add slot 3.
    for (int i = 0; i < stageCount; ++i)
        if (i % 2 == 1) {
            index += 1;
            CreateEnvironment(fieldData, index);
        }
    if (stageCount % 2 == 1) CreateEnvironment(fieldData, index + 1);
}

void EnvironmentRandomizer::CreateEnvironment(const FieldData& fieldData, int index) {
    const engine::Template<EnvironmentPiece>* pick = PickEnviroment(fieldData);
    if (!pick) {
        engine::Log::Warning("the scene has no scenery piece for grid type " +
                             std::to_string(static_cast<int>(fieldData.Type)));
        return;
    }
    EnvironmentPiece* piece = pick->Instantiate(&transform());
    engine::Transform& t = piece->transform();
    // The offset is added to the position the instance already has, so an offset authored in the
    // template is kept.
    t.SetPosition(t.Position() + CalcPosition(fieldData, index));
    piece->gameObject().SetActive(true);
}

// The result points into _enviroments, so it holds only while that list is unchanged.
const engine::Template<EnvironmentPiece>* EnvironmentRandomizer::PickEnviroment(
    const FieldData& fieldData) const {
    std::vector<const engine::Template<EnvironmentPiece>*> fitting;
    for (const EnvironmentTemplate& entry : _enviroments)
        if (entry.FieldType == fieldData.Type && entry.Template.IsSet()) fitting.push_back(&entry.Template);
    if (fitting.empty()) return nullptr;
    return Extentions::PickRandom(fitting);
}

glm::vec3 EnvironmentRandomizer::CalcPosition(const FieldData& fieldData, int stageIndex) const {
    return glm::vec3(0.0f, 0.0f, 1.0f) * fieldData.EnvironmentLenght * static_cast<float>(stageIndex);
}
