#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// Current and maximum health as text, "current/max".
class SimpleHealthBar : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _healthText = nullptr;

    void Initialize(int maxHP);
    void Set(int currentHP);

private:
    void Show(int currentHP);

    int _maxHP = 0;
};
