/*
 * Answers ray and sphere queries by testing the registered colliders in turn, and turns trigger
 * overlaps into enter and exit events. The queries read the current world's list and find nothing
 * when there is no current world. A fixed step gathers movers and triggers, finds the overlapping
 * pairs, compares them with those of the step before, and calls handlers only once the new pairs
 * are stored. Colliders are held through Ref, so one that has been destroyed is noticed instead of
 * dereferenced.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/LayerMask.h"
#include "engine/World.h"

namespace engine {

namespace {

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A ray that can be cast: finite, with a direction; its direction made unit.
bool Normalised(const Ray& ray, Ray& out) {
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction)) return false;
    float len = glm::length(ray.direction);
    if (!(len > 1e-12f)) return false;
    out = Ray{ray.origin, ray.direction / len};
    return true;
}

bool Accepts(const Collider& c, int layerMask, bool hitTriggers) {
    return c.TakesPart() && LayerMask::Contains(layerMask, c.gameObject().Layer()) &&
           (hitTriggers || !c.isTrigger);
}

bool IsInHierarchyOf(const GameObject& candidate, const GameObject& root) {
    // The walk starts at the candidate itself, so a trigger on the mover's own object counts too.
    for (const Transform* t = &candidate.transform(); t; t = t->Parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// The box test is a cheap rejection; the exact test compares the trigger's distance from the
// capsule's core segment with the capsule's radius.
bool Overlaps(const CharacterController& body, const Collider& trigger) {
    if (!body.WorldBounds().Intersects(trigger.WorldBounds())) return false;
    const CapsuleShape::Segment s = body.WorldSegment();
    glm::vec3 point, normal;
    return Geometry::SegmentDistance(trigger, s.a, s.b, point, normal) <= s.radius;
}

}  // namespace

void Physics::Register(Collider* collider) {
    // A dead entry with the same address does not count as registered, since a new collider may
    // reuse that memory.
    for (auto& c : _colliders)
        if (c.Raw() == collider && c) return;
    _colliders.emplace_back(collider);
}

void Physics::Unregister(Collider* collider) {
    std::erase_if(_colliders, [&](const Ref<Collider>& c) { return c.Raw() == collider || !c; });
}

std::vector<Collider*> Physics::ActiveColliders() const {
    std::vector<Collider*> out;
    out.reserve(_colliders.size());
    for (auto& ref : _colliders)
        if (Collider* c = ref.Get(); c && c->TakesPart()) out.push_back(c);
    return out;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    Ray unit;
    if (!World::HasCurrent() || !Normalised(ray, unit) || std::isnan(maxDistance)) return false;
    bool found = false;
    RaycastHit candidate;
    for (auto& ref : World::Current().physics()._colliders) {
        Collider* c = ref.Get();
        if (!c || !Accepts(*c, layerMask, hitTriggers)) continue;
        // Each nearer hit shortens the reach for later colliders: after one at 5, a ray of length
        // 100 searches only to 5. On a tie the earlier registered collider wins.
        float limit = found ? std::min(maxDistance, hit.distance) : maxDistance;
        if (c->Raycast(unit, limit, candidate) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    std::vector<RaycastHit> hits;
    Ray unit;
    if (!World::HasCurrent() || !Normalised(ray, unit) || std::isnan(maxDistance)) return hits;
    RaycastHit candidate;
    for (auto& ref : World::Current().physics()._colliders) {
        Collider* c = ref.Get();
        if (c && Accepts(*c, layerMask, hitTriggers) && c->Raycast(unit, maxDistance, candidate))
            hits.push_back(candidate);
    }
    // Stable, so hits at equal distance keep registration order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                              bool hitTriggers) {
    std::vector<Collider*> out;
    if (!World::HasCurrent()) return out;
    for (auto& ref : World::Current().physics()._colliders) {
        Collider* c = ref.Get();
        if (c && Accepts(*c, layerMask, hitTriggers) && c->SignedDistance(center) <= radius) out.push_back(c);
    }
    return out;
}

void Physics::FixedStep(float) {
    std::erase_if(_colliders, [](const Ref<Collider>& c) { return !c; });

    _bodies.clear();
    _triggers.clear();
    // A CharacterController that is itself a trigger goes with the triggers, so it does not act as
    // a mover here.
    for (auto& ref : _colliders) {
        Collider* c = ref.Get();
        if (!c || !c->TakesPart()) continue;
        if (c->isTrigger)
            _triggers.push_back(c);
        else if (auto* body = dynamic_cast<CharacterController*>(c))
            _bodies.push_back(body);
    }

    _current.clear();
    _enters.clear();
    _exits.clear();
    for (CharacterController* body : _bodies)
        for (Collider* trigger : _triggers) {
            // A trigger carried by the mover itself is part of it, not something it enters.
            if (IsInHierarchyOf(trigger->gameObject(), body->gameObject()) || !Overlaps(*body, *trigger))
                continue;
            Contact pair{Ref<Collider>(trigger), Ref<Collider>(body), false};
            // Both references must be live: a new collider at a destroyed one's address has to
            // report its own enter.
            auto known = std::find_if(_contacts.begin(), _contacts.end(), [&](const Contact& c) {
                return c.trigger.Raw() == trigger && c.body.Raw() == body && c.trigger && c.body;
            });
            if (known != _contacts.end())
                known->seen = true;
            else
                _enters.push_back(pair);
            _current.push_back(pair);
        }
    // Old pairs not found again have ended. Their exits are reported before the enters, so a mover
    // passing from one trigger to another in one step leaves the first before it enters the
    // second.
    for (Contact& c : _contacts)
        if (!c.seen && c.trigger && c.body) _exits.push_back(c);  // a destroyed side is dropped silently
    std::swap(_contacts, _current);

    // Handlers may switch, destroy or create colliders: every call re-checks liveness.
    for (Contact& c : _exits) {
        if (c.trigger && c.body) Notify(*c.trigger, *c.body, false);
        if (c.trigger && c.body) Notify(*c.body, *c.trigger, false);
    }
    for (Contact& c : _enters) {
        if (c.trigger && c.body) Notify(*c.trigger, *c.body, true);
        if (c.trigger && c.body) Notify(*c.body, *c.trigger, true);
    }
}

void Physics::Notify(Collider& receiver, Collider& other, bool enter) {
    Ref<Collider> otherRef(&other);
    std::vector<Ref<Component>> targets;
    // A snapshot of references, because a handler may add or destroy components of the receiver
    // while the calls run; components added meanwhile do not get this event.
    for (auto& c : receiver.gameObject().Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // The other side is checked before each call, since an earlier handler may have destroyed
        // it.
        if (!c || c->_destroyPending || !otherRef) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

}  // namespace engine
