#pragma once
#include <glm/glm.hpp>

namespace engine {

// A half line in world space. The direction is expected to be of unit length;
// distances along it are then in world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
