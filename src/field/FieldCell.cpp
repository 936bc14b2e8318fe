/*
 * Keeps a cell's unit slot and the boxes that catch taps in step with each other. Inserting a real
 * unit, removing one or toggling collision refits the body and head boxes from the meshes under
 * the unit, and TapPoint then reads the body box. A unit that dies by itself triggers no refit
 * here, so the owner of the grid has to call FitHitVolume afterwards.
 */
#include "field/FieldCell.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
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
    FitHitVolume();
}

engine::Task<> FieldCell::InsertAndMoveUnit(::Unit* unit) {
    _unit = unit;
    if (!unit) co_return;
    engine::Transform& point = UnitPoint();
    unit->transform().SetParent(&point, true);
    // Fitted before the walk starts, so the soldier can be tapped at its destination while it is
    // still on the way.
    FitHitVolume();
    co_await unit->Run(point.Position());
}

::Unit* FieldCell::RemoveUnit() {
    ::Unit* unit = _unit.Get();
    // The slot is cleared before the refit, which then finds no figure and switches both boxes
    // off.
    _unit.Reset();
    FitHitVolume();
    return unit;
}

void FieldCell::EnableCollision(bool enable) {
    // The tile goes first because FitHitVolume reads its enabled state to decide on the figure's
    // boxes.
    if (_collider) _collider->SetEnabled(enable);
    FitHitVolume();
}

glm::vec3 FieldCell::TapPoint() const {
    if (_bodyCollider && _bodyCollider->Enabled()) return _bodyCollider->WorldCenter();
    return transform().Position();
}

namespace {

// A box from lo to hi in the cell's space.
void Span(engine::BoxCollider& box, glm::vec3 lo, glm::vec3 hi) {
    box.center = (lo + hi) * 0.5f;
    box.size = glm::max(hi - lo, glm::vec3(0.01f));
}

}  // namespace

void FieldCell::FitHitVolume() {
    if (!_bodyCollider || !_headCollider) return;
    ::Unit* unit = _unit.Get();
    bool drawn = false;
    engine::Bounds figure;
    if (unit)
        for (engine::MeshRenderer* r :
             unit->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (!r->mesh) continue;
            const engine::Bounds b = r->WorldBounds();
            if (!drawn) figure = b;
            figure.Encapsulate(b.min);
            figure.Encapsulate(b.max);
            drawn = true;
        }
    const bool on = drawn && (!_collider || _collider->Enabled());
    _bodyCollider->SetEnabled(on);
    _headCollider->SetEnabled(on);
    if (!drawn) return;
    // Measured from the unit's feet (a walk-in measures from where it is now). Weapons
    // and shields reach out of the figure's box; the boxes keep to the body's depth,
    // and the head's to the head's, so neither covers the feet of the soldier ahead.
    const glm::vec3 feet = unit->transform().Position();
    // The floor keeps the divisions below from dividing by zero on a cell scaled flat.
    const glm::vec3 scale = glm::max(transform().LossyScale(), glm::vec3(1e-6f));
    const glm::vec3 lo = (figure.min - feet) / scale;
    const glm::vec3 hi = (figure.max - feet) / scale;
    const float top = std::max(hi.y, 0.0f);
    // The body takes the lower 70 percent of the height: a figure 2.0 high gets a body box from 0
    // to 1.4 and a head box from 1.4 to 2.0.
    const float neck = top * 0.7f;
    Span(*_bodyCollider, glm::vec3(std::max(lo.x, -0.45f), 0.0f, std::max(lo.z, -0.25f)),
         glm::vec3(std::min(hi.x, 0.45f), neck, std::min(hi.z, 0.25f)));
    Span(*_headCollider, glm::vec3(-0.2f, neck, -0.1f), glm::vec3(0.2f, top, 0.1f));
}
