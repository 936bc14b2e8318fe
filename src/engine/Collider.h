#pragma once
#include <glm/glm.hpp>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine {

// A solid (or, with isTrigger, a sensing) volume of a scene object. Its world
// shape follows the object's transform: position, rotation and lossy scale.
// Only colliders that are enabled on an object active in its hierarchy take
// part in queries, moves and trigger events; switch one off with SetEnabled.
// The object's layer (GameObject::Layer) is what layer masks test.
class Collider : public Component {
public:
    // A trigger is not solid: movers pass through it, and movers that overlap it
    // report OnTriggerEnter/OnTriggerExit to both objects. Ray casts hit triggers
    // unless asked not to.
    bool isTrigger = false;

    // Nearest entry of the ray into this volume within maxDistance. A ray that
    // starts inside the volume does not hit it.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // Signed distance from a world point to the surface (negative inside); when
    // normal is given it receives the outward direction at the nearest surface point.
    virtual float SignedDistance(glm::vec3 point, glm::vec3* normal = nullptr) const = 0;
    // World-space box that encloses the volume.
    virtual Bounds WorldBounds() const = 0;

    // The point of the volume nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(glm::vec3 point) const;
    // Enabled, alive and on an active object: the state in which queries see it.
    bool TakesPart() const;

protected:
    // Subclasses that override these must call them: they register the collider.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
