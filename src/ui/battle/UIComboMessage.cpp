/*
 * Plays the combo pop-up as a coroutine: the panel appears, the bonus counts up beside it, and
 * after a pause the panel shrinks away.
 */
#include "ui/battle/UIComboMessage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void UIComboMessage::Start() {
    // Zero scale hides the panel while its object stays active.
    transform().SetLocalScale(glm::vec3(0.0f));
}

void UIComboMessage::ShowComboMessage(int multiplyer, int percent) {
    ShowSequence(multiplyer, percent).Forget();
}

engine::Task<> UIComboMessage::ShowSequence(int multiplyer, int percent) {
    if (multiplyer < 2) co_return;
    if (_textMultiplyer) _textMultiplyer->SetText(std::to_string(multiplyer) + "x Combo");

    if (CalmMotion::On()) {
        // Calmed, the panel takes full size at once and fades in, since the zero scale would
        // otherwise keep it invisible.
        transform().SetLocalScale(glm::vec3(1.0f));
        CalmMotion::FadeIn(gameObject(), 0.3f);
    } else {
        engine::Tweens::Scale(transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    }

    // The bonus counts up from 0; the text follows every step of the counter.
    engine::Ref<engine::Text> text(_textPrecent);
    // Not awaited, so the count runs during the pause; the link ends it with this object.
    engine::Tweens::To([] { return 0; },
                       [text](int value) {
                           if (auto* t = text.Get()) t->SetText("+" + std::to_string(value) + "%");
                       },
                       percent, 0.35f)
        ->SetLink(gameObject());

    co_await engine::Delay(1400);
    engine::Tweens::Scale(transform(), 0.0f, 0.2f)->SetEase(engine::Ease::InBack);
}
