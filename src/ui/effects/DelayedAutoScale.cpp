#include "ui/effects/DelayedAutoScale.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void DelayedAutoScale::OnEnable() {
    // A pop-in left over from an earlier showing would fight the new one.
    if (_tween) _tween->Kill(false);
    if (CalmMotion::On()) {
        transform().SetLocalScale(glm::vec3(1.0f));
        _tween = CalmMotion::FadeIn(gameObject(), _duration, _delay);
        return;
    }
    transform().SetLocalScale(glm::vec3(0.0f));
    _tween = engine::Tweens::Scale(transform(), 1.0f, _duration)
                 ->SetEase(engine::Ease::OutBack)
                 ->SetDelay(_delay)
                 ->SetLink(gameObject());
}
