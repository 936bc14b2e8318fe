#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class Tween;
}

// Pops the element in from nothing every time it is shown.
class DelayedAutoScale : public engine::Component {
public:
    // Authored in the scene or template.
    float _delay = 0.0f;
    float _duration = 0.5f;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<engine::Tween> _tween;
};
