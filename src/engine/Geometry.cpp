/*
 * Computes distances, ray entries and bounds for spheres and capsules, plus the nearest approach
 * of a segment to a collider. A capsule is treated as a core segment with a radius, so its
 * distance reduces to the closest point on that segment. Ray tests combine cylinder and sphere
 * entries, then reuse the distance code for the normal. Small squared-length thresholds catch
 * segments that have shrunk to a point, before they cause a division by zero.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"

namespace engine {

glm::vec3 Geometry::ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 <= 1e-12f) return a;
    // Clamping keeps the projection on the segment: with a at x = 0, b at x = 4 and p at x = 6, t
    // is 1.5 and becomes 1, giving b.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Negative inside, zero on the surface. The normal may be null when only the distance is wanted.
float Geometry::CapsuleDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b, float r, glm::vec3* normal) {
    glm::vec3 c = ClosestOnSegment(p, a, b);
    glm::vec3 d = p - c;
    float len = glm::length(d);
    if (normal) {
        if (len > 1e-7f) {
            *normal = d / len;
        } else {
            // On the core segment: any direction across the axis is as near as another.
            glm::vec3 axis = b - a;
            float al = glm::length(axis);
            *normal = al > 1e-7f ? AnyPerpendicular(axis / al) : glm::vec3(0, 1, 0);
        }
    }
    return len - r;
}

bool Geometry::RaySphere(const Ray& ray, glm::vec3 center, float r, float& distance) {
    glm::vec3 oc = ray.origin - center;
    float c = glm::dot(oc, oc) - r * r;
    if (c <= 0.0f) return false;  // starts inside
    float b = glm::dot(oc, ray.direction);
    if (b > 0.0f) return false;  // points away
    float h = b * b - c;
    if (h < 0.0f) return false;
    // The smaller root of t² + 2bt + c = 0, which holds only for a unit direction. From x = -5
    // towards a unit sphere at the origin, b = -5, c = 24 and h = 1, so the distance is 4.
    distance = -b - std::sqrt(h);
    return true;
}

bool Geometry::RayCapsule(const Ray& ray, glm::vec3 a, glm::vec3 b, float r, float& distance,
                          glm::vec3& normal) {
    if (CapsuleDistance(ray.origin, a, b, r, nullptr) <= 0.0f) return false;
    // The capsule is the union of the side of a cylinder and two end spheres: the
    // first entry into the union is the nearest entry into any of them.
    float best = INFINITY;
    glm::vec3 ba = b - a;
    float baba = glm::dot(ba, ba);
    if (baba > 1e-12f) {
        glm::vec3 oa = ray.origin - a;
        float bard = glm::dot(ba, ray.direction);
        float baoa = glm::dot(ba, oa);
        float rdoa = glm::dot(ray.direction, oa);
        float oaoa = glm::dot(oa, oa);
        // The cylinder's quadratic is scaled by the squared axis length, which avoids normalising
        // the axis. It falls to zero when the ray runs parallel to the axis; then only the end
        // spheres can be hit.
        float qa = baba - bard * bard;
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - r * r * baba;
        float h = qb * qb - qa * qc;
        if (qa > 1e-12f && h >= 0.0f) {
            float t = (-qb - std::sqrt(h)) / qa;
            float y = baoa + t * bard;
            // y is the position along the axis, also scaled, so 0 to baba lies between the ends.
            // Hits beyond them belong to the spheres.
            if (t >= 0.0f && y > 0.0f && y < baba) best = t;
        }
    }
    float t;
    if (RaySphere(ray, a, r, t)) best = std::min(best, t);
    if (baba > 1e-12f && RaySphere(ray, b, r, t)) best = std::min(best, t);
    if (!std::isfinite(best)) return false;
    distance = best;
    glm::vec3 p = ray.GetPoint(best);
    CapsuleDistance(p, a, b, r, &normal);
    return true;
}

float Geometry::SegmentDistance(const Collider& collider, glm::vec3 a, glm::vec3 b, glm::vec3& segmentPoint,
                                glm::vec3& normal) {
    // The signed distance to a convex volume is convex along a segment, so a
    // golden-section search finds its smallest value.
    auto at = [&](float t) { return collider.SignedDistance(a + (b - a) * t); };
    float lo = 0.0f, hi = 1.0f;
    if (glm::dot(b - a, b - a) > 1e-12f) {
        // The golden ratio lets one probe be reused each round: after hi moves to 0.618, the old
        // x1 at 0.382 is exactly the new x2. Each step therefore costs one distance query, and 28
        // steps narrow the range to about a millionth of the segment.
        const float g = 0.6180339887f;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = at(x1), f2 = at(x2);
        for (int i = 0; i < 28; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = at(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = at(x2);
            }
        }
    }
    float t = 0.5f * (lo + hi);
    // The ends are candidates too: the search narrows towards them only in the limit.
    float best = at(t);
    float fa = at(0.0f), fb = at(1.0f);
    if (fa < best) best = fa, t = 0.0f;
    if (fb < best) best = fb, t = 1.0f;
    segmentPoint = a + (b - a) * t;
    // Queried again because the search probes asked for no normal.
    return collider.SignedDistance(segmentPoint, &normal);
}

glm::vec3 Geometry::AnyPerpendicular(glm::vec3 v) {
    // A reference axis nearly parallel to v would make the cross product vanish, so a mostly
    // vertical v uses the x axis instead.
    glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

bool Geometry::RaycastCapsule(Collider& collider, const Ray& ray, float maxDistance, glm::vec3 a, glm::vec3 b,
                              float r, RaycastHit& hit) {
    // With a unit direction, t is a true length that can be compared with maxDistance. The hit is
    // left untouched on a miss.
    Ray unit{ray.origin, glm::normalize(ray.direction)};
    float t;
    glm::vec3 n;
    if (!RayCapsule(unit, a, b, r, t, n) || t > maxDistance) return false;
    hit.collider = &collider;
    hit.distance = t;
    hit.point = unit.GetPoint(t);
    hit.normal = n;
    return true;
}

Bounds Geometry::CapsuleBounds(glm::vec3 a, glm::vec3 b, float r) {
    return {glm::min(a, b) - glm::vec3(r), glm::max(a, b) + glm::vec3(r)};
}

}  // namespace engine
