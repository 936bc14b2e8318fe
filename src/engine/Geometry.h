#pragma once
#include <glm/glm.hpp>

#include "engine/Bounds.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine {

class Collider;

// Shape arithmetic shared by the colliders and the character mover. Rays are
// expected with unit directions; a ray that starts inside a shape misses it.
class Geometry {
public:
    static glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);
    // Signed distance to a capsule (segment a-b swept by radius r) and its outward normal.
    static float CapsuleDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b, float r, glm::vec3* normal);
    static bool RaySphere(const Ray& ray, glm::vec3 center, float r, float& distance);
    static bool RayCapsule(const Ray& ray, glm::vec3 a, glm::vec3 b, float r, float& distance,
                           glm::vec3& normal);
    // Smallest signed distance from the collider's surface to any point of the
    // segment a-b; returns it, with that point of the segment and the collider's
    // outward normal there.
    static float SegmentDistance(const Collider& collider, glm::vec3 a, glm::vec3 b, glm::vec3& segmentPoint,
                                 glm::vec3& normal);
    // A capsule collider's queries from its world segment a-b and radius r.
    static bool RaycastCapsule(Collider& collider, const Ray& ray, float maxDistance, glm::vec3 a,
                               glm::vec3 b, float r, RaycastHit& hit);
    static Bounds CapsuleBounds(glm::vec3 a, glm::vec3 b, float r);
    // Any unit vector perpendicular to v (v of unit length).
    static glm::vec3 AnyPerpendicular(glm::vec3 v);
};

}  // namespace engine
