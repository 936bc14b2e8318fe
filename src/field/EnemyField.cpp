#include "field/EnemyField.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "field/Field.h"
#include "game/GlobalConstants.h"
#include "game/Stage.h"
#include "units/EnemyUnit.h"

namespace {
constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};
}

void EnemyField::CreateFields(glm::ivec2 fieldSize, const std::vector<Stage>& stageList,
                              glm::vec3 initialPosition) {
    _initialPosition = initialPosition;
    _fieldSize = fieldSize;
    _fields.clear();
    _activeFieldIndex = 0;
    for (size_t index = 0; index < stageList.size(); ++index) {
        const Stage& stage = stageList[index];
        _fields.push_back(CreateField(static_cast<int>(index), stage.HasWall, stage.EnemyUnits));
    }
    WakeFieldsInView();
}

// The formation fought and the one behind it (seen beyond it) move; those
// further on stand dormant until the squad comes near, so that a long level's
// frame costs what a short one's does.
void EnemyField::WakeFieldsInView() {
    for (size_t index = 0; index < _fields.size(); ++index)
        if (_fields[index])
            world().SetDormant(_fields[index]->gameObject(), static_cast<int>(index) > _activeFieldIndex + 1);
}

Field* EnemyField::CreateField(int index, bool hasWall,
                               const std::vector<engine::Template<EnemyUnit>>& units) {
    Field* field = _fieldPrefab.Instantiate(&transform());
    field->Init(_fieldSize, hasWall);
    // Built around the origin first, then carried to its place with its cells.
    const float spacing =
        static_cast<float>((index + 1) * (_fieldSize.y + GlobalConstants::CELLS_BETWEEN_FIELDS));
    // With 5 rows and a gap of 2, fields 0, 1 and 2 stand 7, 14 and 21 ahead of the initial
    // position.
    field->transform().SetPosition(_initialPosition + FORWARD * spacing);
    field->CreateEnemyUnits(units);
    return field;
}

// Null when there are no fields or once NextField has stepped past the last one, so callers must
// test the result.
Field* EnemyField::ActiveField() const {
    if (_activeFieldIndex < 0 || _activeFieldIndex >= static_cast<int>(_fields.size())) return nullptr;
    return _fields[static_cast<size_t>(_activeFieldIndex)];
}

void EnemyField::NextField() {
    if (Field* active = ActiveField()) active->DestroyWall();
    _activeFieldIndex += 1;
    WakeFieldsInView();
}
