#pragma once
#include <cmath>
#include <vector>

#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class CharacterController;

// Physics queries of the current world: ray casts and overlaps against the
// colliders that take part (enabled, on active objects), and trigger events.
// Each world owns one (World::physics()); the static queries use the current world.
class Physics {
public:
    // The nearest hit on the layers of layerMask within maxDistance. The ray's
    // direction need not be normalised; distances are in world units.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, int layerMask = ~0,
                        bool hitTriggers = true);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                              int layerMask = ~0, bool hitTriggers = true);
    // Colliders that touch or contain the sphere.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = ~0,
                                                bool hitTriggers = true);

    // One fixed step: every mover (CharacterController) that starts or stops
    // overlapping a trigger collider (other than one on the mover's own object or
    // its children) makes both objects report it:
    // OnTriggerEnter/OnTriggerExit runs on every component of the trigger's object
    // (with the mover as argument) and of the mover's object (with the trigger).
    // A pair whose side is switched off or deactivated reports its exit; a pair
    // whose side is destroyed is dropped without a call into the dead object.
    void FixedStep(float dt);

    // The colliders that take part, in the order they were switched on.
    std::vector<Collider*> ActiveColliders() const;

private:
    friend class Collider;
    friend class CharacterController;
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    static void Notify(Collider& receiver, Collider& other, bool enter);

    struct Contact {
        Ref<Collider> trigger;
        Ref<Collider> body;
        bool seen = false;
    };
    std::vector<Ref<Collider>> _colliders;
    std::vector<Contact> _contacts;
    // Reused every step so that a steady frame allocates nothing.
    std::vector<Collider*> _triggers;
    std::vector<CharacterController*> _bodies;
    std::vector<Contact> _current, _enters, _exits;
};

}  // namespace engine
