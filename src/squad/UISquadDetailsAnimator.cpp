#include "squad/UISquadDetailsAnimator.h"

#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/effects/CalmMotion.h"

engine::RectTransform* UISquadDetailsAnimator::Transform() const {
    return gameObject().GetComponent<engine::RectTransform>();
}

float UISquadDetailsAnimator::Height() const {
    engine::RectTransform* rect = Transform();
    return rect ? rect->Size().y : 0.0f;
}

void UISquadDetailsAnimator::Start() {
    // Hidden until the first item is tapped: just below its anchor.
    if (engine::RectTransform* rect = Transform()) rect->SetAnchoredPosition(glm::vec2(0.0f, -Height()));
}

void UISquadDetailsAnimator::Show() {
    // Calmed, the sheet comes up without overshooting its place.
    Slide(0.0f, CalmMotion::On() ? engine::Ease::OutQuad : engine::Ease::OutBack);
}

void UISquadDetailsAnimator::Hide() {
    Slide(-Height(), CalmMotion::On() ? engine::Ease::InQuad : engine::Ease::InBack);
}

void UISquadDetailsAnimator::Slide(float y, engine::Ease ease) {
    // The new slide starts from wherever the old one left the panel.
    if (_current) _current->Kill(false);
    _current = nullptr;
    engine::RectTransform* rect = Transform();
    if (!rect) return;
    _current = engine::CanvasTweens::AnchorPosY(*rect, y, SLIDE_DURATION)->SetEase(ease);
}
