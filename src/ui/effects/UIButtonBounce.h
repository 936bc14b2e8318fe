#pragma once
#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class Button;
}

// Presses shrink the button a little and releases let it spring back, while it is interactable.
class UIButtonBounce : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerDown() override;
    void OnPointerUp() override;

protected:
    void Awake() override;

private:
    bool IsInteractable() const;

    engine::Button* _button = nullptr;
};
