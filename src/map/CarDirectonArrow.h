#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// An arrow on the car that points at the mission marker and hides near it.
class CarDirectonArrow : public engine::Component {
public:
    // Authored in the scene or template.
    float _hideDistance = 10.0f;
    engine::Transform* _arrowCenter = nullptr;
    engine::Transform* _arrowHead = nullptr;

    void SetTarget(engine::Transform* target);
    void SetVisible(bool isVisible);
    engine::Transform* Target() const;

protected:
    void LateUpdate() override { PointAtTarget(); }
    // It follows the car and the marker: while neither moves it has nothing to do.
    bool FollowsOnly() const override { return true; }

private:
    void PointAtTarget();

    engine::Transform* _target = nullptr;
    engine::Ref<engine::GameObject> _targetObject;  // tells when the target is gone
};
