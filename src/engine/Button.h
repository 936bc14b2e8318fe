#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/PointerHandler.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;

// Raises onClick when a press and its release both land on it while it is
// interactable (its own flag and every parent CanvasGroup's). Tints its target
// graphic with the state colours.
class Button : public Component, public PointerHandler {
public:
    // Authored in the scene or template.
    bool interactable = true;
    Notification<> onClick;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    // Defaults to the Graphic on the button's own object.
    Ref<Graphic> targetGraphic;

    bool IsPressed() const { return _pressed; }
    // Own flag and every enabled parent group's.
    bool IsInteractable() const;
    void SetInteractable(bool value);

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool FollowsOnly() const override { return true; }

private:
    void ApplyTint();

    bool _pressed = false;
};

}  // namespace engine
