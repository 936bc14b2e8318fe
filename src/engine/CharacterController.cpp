#include "engine/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

namespace {

bool IsInHierarchyOf(const GameObject& candidate, const GameObject& root) {
    for (const Transform* t = &candidate.transform(); t; t = t->Parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

CapsuleShape::Segment CharacterController::WorldSegment() const {
    // Always upright, whatever the object's rotation: a mover turns without tipping over.
    glm::vec3 s = glm::abs(transform().LossyScale());
    const float worldRadius = radius * std::max(s.x, s.z);
    float half = std::max(0.0f, height * s.y * 0.5f - worldRadius);
    glm::vec3 c = transform().TransformPoint(center);
    return {c - glm::vec3(0, half, 0), c + glm::vec3(0, half, 0), worldRadius};
}

int CharacterController::Move(glm::vec3 displacement) {
    _flags = None;
    _velocity = glm::vec3(0.0f);
    if (!TakesPart() || !std::isfinite(displacement.x) || !std::isfinite(displacement.y) ||
        !std::isfinite(displacement.z))
        return None;

    Transform& t = transform();
    const glm::vec3 start = t.Position();
    const Segment rest = WorldSegment();
    const glm::vec3 offA = rest.a - start, offB = rest.b - start;
    const float r = std::max(rest.radius, 1e-4f);

    // Solid colliders near the path, the mover's own hierarchy aside.
    std::vector<Collider*>& near = _near;
    near.clear();
    if (detectCollisions) {
        Bounds swept = WorldBounds();
        swept.Encapsulate(swept.min + displacement);
        swept.Encapsulate(swept.max + displacement);
        swept = swept.Expanded(skinWidth + std::max(stepOffset, 0.0f) + 0.01f);  // a step may lift it
        for (auto& ref : world().physics()._colliders) {
            Collider* c = ref.Get();
            if (c && c != this && !c->isTrigger && c->TakesPart() && c->WorldBounds().Intersects(swept) &&
                !IsInHierarchyOf(c->gameObject(), gameObject()))
                near.push_back(c);
        }
    }

    // Steps no longer than half the radius: the core segment never crosses a
    // surface within one step, so nothing thin is tunnelled through.
    float length = glm::length(displacement);
    int steps = std::clamp(static_cast<int>(std::ceil(length / (r * 0.5f))), 1, 2000);
    glm::vec3 step = displacement / static_cast<float>(steps);
    const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    const float bottomOffset = std::min(offA.y, offB.y) - r;

    glm::vec3 pos = start;
    for (int s = 0; s < steps; ++s) {
        pos += step;
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (Collider* c : near) {
                glm::vec3 segPoint, n;
                float dist = Geometry::SegmentDistance(*c, pos + offA, pos + offB, segPoint, n);
                if (dist >= r + skinWidth) continue;
                bool penetrating = dist < r;
                // Touching within the skin counts only when not moving away.
                if (!penetrating && glm::dot(step, n) > 1e-6f) continue;
                glm::vec3 contact = segPoint - n * dist;
                bool ground = n.y >= cosSlope - 1e-4f;
                bool ledge = n.y > 0.05f && contact.y - (pos.y + bottomOffset) <= stepOffset;
                if (ground)
                    _flags |= Below;
                else if (n.y < -0.5f)
                    _flags |= Above;
                else
                    _flags |= Sides;
                if (!penetrating) continue;
                float depth = r - dist;
                if (ground || ledge) {
                    // Lift straight up: no creeping down gentle slopes, no speed lost climbing.
                    pos.y += std::min(depth / std::max(n.y, 0.05f), std::max(depth, stepOffset));
                } else if (n.y > 0.0f) {
                    // Too steep to stand on: a wall that one slides down but cannot climb.
                    glm::vec3 h(n.x, 0.0f, n.z);
                    float hl = glm::length(h);
                    if (hl > 1e-6f)
                        pos += h / hl * (depth / hl);
                    else
                        pos.y += depth;
                } else {
                    pos += n * depth;
                }
                pushed = true;
            }
            if (!pushed) break;
        }
    }

    t.SetPosition(pos);
    float dt = world().clock.inFixedStep ? world().clock.fixedDeltaTime : world().clock.deltaTime;
    if (dt > 0.0f) _velocity = (pos - start) / dt;
    return _flags;
}

}  // namespace engine
