#include "ui/battle/UILeaveDialog.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void UILeaveDialog::Start() {
    // The buttons may outlive the dialog; a click then finds it gone instead of calling into it.
    engine::Ref<UILeaveDialog> self(this);
    if (_leaveButton)
        _leaveButton->onClick.Add(
            [self] {
                if (self) self->OnClickLeave.Raise();
            },
            this);
    if (_continueButton)
        _continueButton->onClick.Add(
            [self] {
                if (self) self->OnClickContinue.Raise();
            },
            this);
}

bool UILeaveDialog::IsActive() const {
    return _menuPanel && _menuPanel->ActiveSelf();
}

void UILeaveDialog::Show() {
    if (_menuPanel) _menuPanel->SetActive(true);

    // A showing still running would fight this one: it restarts from the start values.
    if (_sequence) _sequence->Kill(false);
    _sequence.reset();

    // Start values at once, so the buttons stay invisible until their own step begins.
    if (_overlay) _overlay->color.a = 0.0f;
    // Calmed, the buttons fade in at full size over the same steps instead of popping.
    const bool calm = CalmMotion::On();
    auto appear = [calm](engine::Button& button) -> std::shared_ptr<engine::Tween> {
        if (!calm)
            return engine::Tweens::Scale(button.transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
        auto* group = button.gameObject().GetComponent<engine::CanvasGroup>();
        if (!group) group = button.gameObject().AddComponent<engine::CanvasGroup>();
        group->alpha = 0.0f;
        return engine::CanvasTweens::Fade(*group, 1.0f, 0.3f);
    };
    for (engine::Button* b : {_leaveButton, _continueButton})
        if (b) b->transform().SetLocalScale(glm::vec3(calm ? 1.0f : 0.0f));

    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetLink(gameObject());
    // Game time stands still behind the dialog; its own showing runs on real time.
    sequence->SetUpdate(true);
    if (_overlay)
        sequence->Append(engine::CanvasTweens::Fade(*_overlay, 0.8f, 0.4f));
    else
        sequence->AppendInterval(0.4f);
    if (_leaveButton)
        sequence->Append(appear(*_leaveButton));
    else
        sequence->AppendInterval(0.3f);
    if (_continueButton) sequence->Join(appear(*_continueButton)->SetDelay(0.15f));
    _sequence = sequence;
}

void UILeaveDialog::Hide() {
    if (_menuPanel) _menuPanel->SetActive(false);
}
