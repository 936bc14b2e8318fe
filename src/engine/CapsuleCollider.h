#pragma once
#include "engine/CapsuleShape.h"

namespace engine {

// A capsule around `center` (local): `height` is the full length including both
// caps, along the local axis `direction` (0 = x, 1 = y, 2 = z). The height scales
// with that axis, the radius with the larger of the other two.
class CapsuleCollider : public CapsuleShape {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Segment WorldSegment() const override;
};

}  // namespace engine
