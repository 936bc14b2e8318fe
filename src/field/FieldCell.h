#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine
class Unit;
class FieldCellAnimator;
class FieldCellColorer;

// One square of a battle grid. It holds at most one unit; occupancy changes at the
// moment of the call, never at the end of a walk, and a destroyed unit reads as empty.
class FieldCell : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Transform* _unitPoint = nullptr;
    // The tap's hit volumes: the flat tile, and two boxes around the figure standing on
    // the cell (none while it is empty): its body, and its narrower head. A tap on a
    // soldier's head picks that soldier, not the cell its head is drawn over.
    engine::BoxCollider* _collider = nullptr;
    engine::BoxCollider* _bodyCollider = nullptr;
    engine::BoxCollider* _headCollider = nullptr;
    FieldCellAnimator* _animator = nullptr;
    FieldCellColorer* _colorer = nullptr;

    engine::Transform& UnitPoint() const;
    glm::ivec2 FieldPos() const { return _fieldPos; }
    // The unit reference as held: it may be stale (its object destroyed); test IsEmpty.
    const engine::Ref<::Unit>& Unit() const { return _unit; }
    bool IsEmpty() const { return !_unit; }
    FieldCellAnimator* Animator() const { return _animator; }
    FieldCellColorer* Colorer() const { return _colorer; }

    void Init(glm::ivec2 fieldPos);
    // Places a unit at once, standing on the unit point, activated.
    void InsertUnit(::Unit* unit);
    // Claims the cell at once, then lets the unit walk in.
    engine::Task<> InsertAndMoveUnit(::Unit* unit);
    // Empties the slot; the unit's object is left as it is.
    ::Unit* RemoveUnit();
    void EnableCollision(bool enable);
    // Where a tap on this cell should aim: the middle of the figure's body when a
    // soldier stands here (the ground at its feet may be drawn under the hat of the
    // soldier behind), else the cell's centre.
    glm::vec3 TapPoint() const;
    // Fits the figure's hit volume to what stands on the cell now (a destroyed unit counts as none).
    void FitHitVolume();

private:
    glm::ivec2 _fieldPos{0, 0};
    engine::Ref<::Unit> _unit;
};
