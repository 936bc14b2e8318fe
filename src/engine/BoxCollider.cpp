/*
 * Answers ray, distance and bounds queries for a rotated box. Raycast and SignedDistance carry the
 * query into the box's own frame, where it is axis-aligned around the origin, and turn the normal
 * back to world space. Scale is already in the half extents, so only rotation and translation are
 * undone and local distances equal world distances.
 */
#include "engine/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

glm::vec3 BoxCollider::WorldCenter() const {
    return transform().TransformPoint(center);
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    return glm::abs(size * transform().LossyScale()) * 0.5f;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    glm::quat rot = transform().Rotation();
    glm::quat inv = glm::conjugate(rot);
    glm::vec3 h = WorldHalfExtents();
    glm::vec3 o = inv * (ray.origin - WorldCenter());
    glm::vec3 d = inv * glm::normalize(ray.direction);
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return false;  // starts inside
    float tNear = -INFINITY, tFar = INFINITY;
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces either misses outright or is not limited by them;
        // dividing by d[i] would blow up.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        float s = -1.0f;  // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The last face plane entered is the one hit. With half extents 1, a ray from x = -5 along
        // +x gets t1 = 4 and t2 = 6, so it hits at 4 with normal -x.
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    glm::vec3 n(0.0f);
    n[axis] = sign;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tNear;
    hit.point = ray.origin + glm::normalize(ray.direction) * tNear;
    hit.normal = rot * n;
    return true;
}

float BoxCollider::SignedDistance(glm::vec3 point, glm::vec3* normal) const {
    glm::quat rot = transform().Rotation();
    glm::vec3 h = WorldHalfExtents();
    glm::vec3 p = glm::conjugate(rot) * (point - WorldCenter());
    // Negative components lie between that axis's faces. With half extents 1, the point (3,0,0)
    // gives (2,-1,-1) and distance 2, while (0.5,0,0) gives -0.5.
    glm::vec3 q = glm::abs(p) - h;
    glm::vec3 outside = glm::max(q, glm::vec3(0.0f));
    float outLen = glm::length(outside);
    float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    if (normal) {
        glm::vec3 n(0.0f);
        if (outLen > 0.0f) {
            n = glm::sign(p) * outside / outLen;
        } else {
            // Inside, the normal points to the nearest face; ties prefer x, then y.
            int axis = (q.x >= q.y && q.x >= q.z) ? 0 : (q.y >= q.z ? 1 : 2);
            n[axis] = p[axis] >= 0.0f ? 1.0f : -1.0f;
        }
        *normal = rot * n;
    }
    return outLen + inside;
}

Bounds BoxCollider::WorldBounds() const {
    glm::mat3 r = glm::mat3_cast(transform().Rotation());
    glm::vec3 h = WorldHalfExtents();
    // Absolute values add up each axis's reach: half extents of 1 turned 45 degrees about y reach
    // about 1.414 along x.
    glm::vec3 e = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
    glm::vec3 c = WorldCenter();
    return {c - e, c + e};
}

}  // namespace engine
