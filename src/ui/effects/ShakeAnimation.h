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
    // The place it rests at (local, or anchored on a canvas), once known.
    bool HasBase() const { return _hasBase; }
    glm::vec3 Base() const { return _base; }

protected:
    void Start() override;

private:
    void CaptureBase();

    std::shared_ptr<engine::Tween> _tween;
    glm::vec3 _base{0.0f};
    bool _hasBase = false;
};
