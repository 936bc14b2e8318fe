#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) _pressed = false;
    ApplyTint();
}

void Button::Awake() {
    if (!targetGraphic.IsSet()) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable() {
    _pressed = false;
    ApplyTint();
}

// Follows changes of the interactable flags made by anyone during the frame.
void Button::LateUpdate() {
    ApplyTint();
}

void Button::OnPointerDown() {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp() {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Raise();
}

void Button::ApplyTint() {
    // A graphic added after the button (outside a build) is still found.
    if (!targetGraphic.IsSet()) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    graphic->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

}  // namespace engine
