/*
 * Turns each new health value into two fills, a read-out and a fly-out number, comparing it with
 * _lastHP to tell a gain from a loss. One fill jumps at once and the other follows by tween: the
 * additional bar leads on a gain, the main bar on a loss. Start collects the graphics and hides
 * them, and a loss fades them in.
 */
#include "units/HealthBar.h"

#include <string>

#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "ui/effects/FlyOutText.h"
#include "units/HealthBarPoints.h"

void HealthBar::Start() {
    _graphics = gameObject().GetComponentsInChildren<engine::Graphic>(true);
    SetVisibility(false, true);
}

// Changes nothing on screen; a following Set with the same value is then no change and returns
// early.
void HealthBar::Initialize(int maxHP) {
    _maxHP = maxHP;
    _lastHP = maxHP;
}

void HealthBar::Set(int currentHP) {
    if (_maxHP == 0 && _lastHP == 0) {
        // Never initialised: the first value becomes the maximum.
        _maxHP = currentHP;
        // Makes the check below return, so a first value neither reveals the bar nor sends out a
        // number.
        _lastHP = currentHP;
        if (_heathBarPoints) _heathBarPoints->Set(currentHP, false);
    }
    if (currentHP == _lastHP) return;

    const bool gain = currentHP > _lastHP;
    if (_additionalBar) _additionalBar->color = gain ? _additionBarHealColor : _additionBarDamageColor;
    // _maxHP cannot be 0 here, as a first value of 0 has already returned. The casts keep the
    // fraction: 30 of 40 gives 0.75, where whole numbers would give 0.
    const float fill = static_cast<float>(currentHP) / static_cast<float>(_maxHP);

    // An older tween left running could pull a fill back to an outdated value.
    if (_currentAnimation) _currentAnimation->Kill(false);
    _currentAnimation.reset();
    if (gain) {
        if (_healtBar) _currentAnimation = engine::CanvasTweens::FillAmount(*_healtBar, fill, FILL_DURATION);
        if (_additionalBar) _additionalBar->SetFillAmount(fill);
    } else {
        if (_additionalBar)
            _currentAnimation = engine::CanvasTweens::FillAmount(*_additionalBar, fill, FILL_DURATION);
        if (_healtBar) _healtBar->SetFillAmount(fill);
        SetVisibility(true, false);
    }
    if (_currentAnimation) {
        _currentAnimation->SetEase(engine::Ease::InOutQuad);
        _currentAnimation->SetDelay(FILL_DELAY);
        _currentAnimation->SetLink(gameObject());
    }

    // _lastHP must still hold the old value for these two calls: going from 40 to 30 shakes the
    // read-out and sends out -10.
    if (_heathBarPoints) _heathBarPoints->Set(currentHP, currentHP < _lastHP);
    FlyOut(currentHP - _lastHP);
    _lastHP = currentHP;
}

void HealthBar::SetVisibility(bool value, bool permanent) {
    const float alpha = value ? 1.0f : 0.0f;
    for (engine::Graphic* graphic : _graphics) {
        if (permanent) {
            // Written directly, so the bar is hidden at once on start without a visible fade.
            graphic->color.a = alpha;
            continue;
        }
        engine::CanvasTweens::Fade(*graphic, alpha, FADE_DURATION)->SetLink(gameObject());
    }
}

void HealthBar::FlyOut(int change) {
    if (!_flyOutPointsTemplate.IsSet()) return;
    const glm::vec3 at =
        _flyOutPointSpawnTransform ? _flyOutPointSpawnTransform->Position() : transform().Position();
    // Unrotated within the interface it lies in: turned like the bar's parent, so the
    // number faces the viewer as the bar does.
    engine::Transform* parent = transform().Parent();
    const glm::quat rotation = parent ? parent->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    FlyOutText* text = _flyOutPointsTemplate.Instantiate(at, rotation, parent);
    // Negative numbers bring their own sign, so only gains need one added: 5 becomes "+5" and -10
    // stays "-10".
    text->PlayAnimation((change > 0 ? "+" : "") + std::to_string(change));
}
