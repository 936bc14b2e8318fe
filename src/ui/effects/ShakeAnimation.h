#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {
class Tween;
}

// A short shake of an interface element around the place it started from.
class ShakeAnimation : public engine::Component {
public:
    // Drops a shake still running, puts the element back where it started, shakes once.
    void Play();

protected:
    void Start() override;

private:
    void CaptureBase();

    std::shared_ptr<engine::Tween> _tween;
    glm::vec3 _base{0.0f};
    bool _hasBase = false;
};
