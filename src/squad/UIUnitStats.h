#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// One stat row of the details panel: the value now and the gain of the next level.
class UIUnitStats : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _currentValue = nullptr;
    engine::Text* _upgradeValue = nullptr;

    // A gain of 0 reads "MAX": the next level adds nothing to this stat.
    void Set(int current, int upgradeValue);
};
