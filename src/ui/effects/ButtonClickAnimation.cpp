/*
 * Ties a short click effect to the button on the same object, registering and removing the handler
 * under this component's own address as the key.
 */
#include "ui/effects/ButtonClickAnimation.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void ButtonClickAnimation::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Add([this] { Play(); }, this);
}

void ButtonClickAnimation::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Remove(static_cast<const void*>(this));
}

void ButtonClickAnimation::Play() {
    if (CalmMotion::On()) {
        CalmMotion::Blink(gameObject(), 0.25f);
        return;
    }
    // A negative punch pulls the scale inward before it returns.
    engine::Tweens::PunchScale(transform(), glm::vec3(-0.25f), 0.25f, 1, 1.0f);
}
