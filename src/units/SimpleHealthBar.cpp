/*
 * Initialize stores the maximum that later Set calls print, so it must run first; until then the
 * maximum is 0.
 */
#include "units/SimpleHealthBar.h"

#include <string>

#include "engine/Text.h"

void SimpleHealthBar::Initialize(int maxHP) {
    _maxHP = maxHP;
    Show(maxHP);
}

void SimpleHealthBar::Set(int currentHP) {
    Show(currentHP);
}

void SimpleHealthBar::Show(int currentHP) {
    if (_healthText) _healthText->SetText(std::to_string(currentHP) + "/" + std::to_string(_maxHP));
}
