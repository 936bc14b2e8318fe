#include "ui/effects/ShakeAnimation.h"

#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void ShakeAnimation::Start() {
    CaptureBase();
}

void ShakeAnimation::CaptureBase() {
    if (_hasBase) return;
    // The rest place is kept relative to the parent, not in the world: a read-out
    // riding a unit that walks must come back to its place on that unit.
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect) rect->Sync();
    _base = rect ? glm::vec3(rect->anchoredPosition, 0.0f) : transform().LocalPosition();
    _hasBase = true;
}

void ShakeAnimation::Play() {
    // A shake asked for before the first frame still needs a rest place.
    CaptureBase();
    if (_tween) _tween->Kill(false);
    _tween.reset();
    // Calmed, the shake runs still (it draws the same random numbers, so nothing
    // else the game draws changes) and the element blinks in place instead.
    const bool calm = CalmMotion::On();
    const float strength = calm ? 0.0f : 4.5f;
    if (calm) CalmMotion::Blink(gameObject(), 0.25f);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(glm::vec2(_base));
        _tween = engine::CanvasTweens::ShakeAnchorPos(*rect, 0.25f, strength, 20, 70.0f, true, false);
    } else {
        transform().SetLocalPosition(_base);
        _tween = engine::Tweens::ShakePosition(transform(), 0.25f, strength, 20, 70.0f, true, false);
    }
}
