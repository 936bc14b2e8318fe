/*
 * Draws one counter's number and animates its changes. The owner sets Count and then calls
 * RedrawCount, which writes the text, shrinks the counter at zero, and compares Count with the
 * last drawn value to decide whether to punch.
 */
#include "ui/battle/UIUnitSquadItem.h"

#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void UIUnitSquadItem::SetIcon(const std::string& sprite) {
    if (_imageIcon) _imageIcon->sprite = sprite;
}

void UIUnitSquadItem::RedrawCount(bool animate) {
    if (_textCount) _textCount->SetText(std::to_string(Count));
    if (Count == 0) Hide();
    // Leaving 0 counts as a first fill and does not punch: 0 to 1 stays still, 5 to 4 punches, 4
    // to 4 does not.
    if (animate && _lastCount != 0 && _lastCount != Count) PlayPunchAnimation();
    _lastCount = Count;
}

void UIUnitSquadItem::Hide() {
    // Shrinking the rect lets the neighbouring counters close up in the layout.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        engine::CanvasTweens::SizeDelta(*rect, glm::vec2(0.0f), 0.3f);
    if (_textCount) engine::Tweens::Scale(_textCount->transform(), 0.0f, 0.3f);
}

void UIUnitSquadItem::PlayPunchAnimation() {
    if (CalmMotion::On())
        CalmMotion::Blink(gameObject(), 0.2f);
    else
        engine::Tweens::PunchScale(transform(), glm::vec3(0.25f), 0.2f, 1, 1.0f);
}
