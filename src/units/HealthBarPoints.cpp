/*
 * Adds its own shake component on start; a value set before that still updates the text but does
 * not shake.
 */
#include "units/HealthBarPoints.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/effects/ShakeAnimation.h"

void HealthBarPoints::Start() {
    _shakeAnimation = gameObject().AddComponent<ShakeAnimation>();
}

void HealthBarPoints::Set(int value, bool shake) {
    if (_text) _text->SetText(std::to_string(value));
    if (shake && _shakeAnimation) _shakeAnimation->Play();
}
