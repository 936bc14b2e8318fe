#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

// Turns its object a fixed angle every frame about one of its own axes.
class Rotator : public engine::Component {
public:
    // Authored in the scene or template.
    float _speed = 0.0f;  // degrees per frame
    glm::vec3 _axis{0.0f};

protected:
    void Update() override;
};
