#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}
class ShakeAnimation;

// The number read-out of a health bar; shakes on a loss.
class HealthBarPoints : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _text = nullptr;

    void Set(int value, bool shake);

protected:
    void Start() override;

private:
    ShakeAnimation* _shakeAnimation = nullptr;
};
