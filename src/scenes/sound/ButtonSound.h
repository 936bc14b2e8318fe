#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
}

// The click of an interface button, played from the button's own click.
class ButtonSound : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Button* _button = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _subscribed = nullptr;
};
