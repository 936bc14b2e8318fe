/*
 * Turns the arrow about the vertical axis towards its target and shows the head only beyond the
 * hide distance.
 */
#include "map/CarDirectonArrow.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"

void CarDirectonArrow::SetTarget(engine::Transform* target) {
    _target = target;
    _targetObject = target ? &target->gameObject() : nullptr;
    PointAtTarget();
}

// The raw pointer is handed out only while the reference to its object still holds.
engine::Transform* CarDirectonArrow::Target() const {
    return _targetObject ? _target : nullptr;
}

void CarDirectonArrow::SetVisible(bool isVisible) {
    if (_arrowHead && _arrowHead->gameObject().ActiveSelf() != isVisible)
        _arrowHead->gameObject().SetActive(isVisible);
}

void CarDirectonArrow::PointAtTarget() {
    engine::Transform* target = Target();
    if (!target || !_arrowCenter) {
        // Nothing to point at: an arrow pointing nowhere would mislead.
        SetVisible(false);
        return;
    }
    // Height counts for the distance but not for the yaw: an offset of (10, 0, 0) gives 90
    // degrees.
    glm::vec3 d = target->Position() - _arrowCenter->Position();
    _arrowCenter->SetEulerAngles(glm::vec3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
    SetVisible(_hideDistance < glm::length(d));
}
