/*
 * Ties a unit to a grid square by holding a reference to it and parenting it to the cell's unit
 * point. InsertUnit snaps the unit there, while InsertAndMoveUnit leaves the way there to the
 * unit's own Run.
 */
#include "field/FieldCell.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "field/FieldCellColorer.h"
#include "units/Unit.h"

engine::Transform& FieldCell::UnitPoint() const {
    return _unitPoint ? *_unitPoint : transform();
}

void FieldCell::Init(glm::ivec2 fieldPos) {
    _fieldPos = fieldPos;
    if (_colorer) _colorer->SetColor(fieldPos);
}

void FieldCell::InsertUnit(::Unit* unit) {
    _unit = unit;
    if (!unit) return;
    engine::Transform& point = UnitPoint();
    unit->transform().SetParent(&point, true);
    unit->transform().SetPosition(point.Position());
    unit->gameObject().SetActive(true);
}

engine::Task<> FieldCell::InsertAndMoveUnit(::Unit* unit) {
    // Set before the wait, so the cell reads as occupied throughout the walk; null empties it.
    _unit = unit;
    if (!unit) co_return;
    engine::Transform& point = UnitPoint();
    unit->transform().SetParent(&point, true);
    co_await unit->Run(point.Position());
}

::Unit* FieldCell::RemoveUnit() {
    ::Unit* unit = _unit.Get();
    _unit.Reset();
    return unit;
}

void FieldCell::EnableCollision(bool enable) {
    if (_collider) _collider->SetEnabled(enable);
}
