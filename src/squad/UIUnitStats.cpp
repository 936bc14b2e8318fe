#include "squad/UIUnitStats.h"

#include <string>

#include "engine/Text.h"

void UIUnitStats::Set(int current, int upgradeValue) {
    if (_currentValue) _currentValue->SetText(std::to_string(current));
    if (!_upgradeValue) return;
    if (upgradeValue == 0)
        _upgradeValue->SetText("MAX");
    else if (upgradeValue < 0)
        // A table that falls at the next level shows its loss as "-3", never "+-3".
        _upgradeValue->SetText(std::to_string(upgradeValue));
    else
        _upgradeValue->SetText("+" + std::to_string(upgradeValue));
}
