#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The scene object that owns the hit collider (the collider must be set).
    GameObject& gameObject() const;
};

}  // namespace engine
