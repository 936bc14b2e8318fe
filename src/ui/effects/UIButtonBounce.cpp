#include "ui/effects/UIButtonBounce.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void UIButtonBounce::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
}

bool UIButtonBounce::IsInteractable() const {
    return _button && _button->IsInteractable();
}

// Real time: a button answers the finger even while game time stands still or runs fast.
void UIButtonBounce::OnPointerDown() {
    // Calmed, the button's own pressed colour is the whole answer.
    if (!IsInteractable() || CalmMotion::On()) return;
    engine::Tweens::Kill(&transform(), false);
    engine::Tweens::Scale(transform(), 0.9f, 0.2f)
        ->SetUpdate(true)
        ->SetLink(gameObject())
        ->SetId(&transform());
}

void UIButtonBounce::OnPointerUp() {
    if (!IsInteractable() || CalmMotion::On()) return;
    engine::Tweens::Kill(&transform(), false);
    engine::Tweens::Scale(transform(), 1.0f, 0.2f)
        ->SetEase(engine::Ease::OutBack)
        ->SetUpdate(true)
        ->SetLink(gameObject())
        ->SetId(&transform());
}
