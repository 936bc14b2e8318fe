#include "squad/UIUnitLevel.h"

#include <string>

#include "engine/Image.h"
#include "engine/Text.h"

void UIUnitLevel::Set(int currentLevel, int maxLevel) {
    if (_barImage) {
        // A kind with a single level is at its top from the start: its bar is full
        // (and no division by zero).
        const float fill =
            maxLevel > 1 ? static_cast<float>(currentLevel) / static_cast<float>(maxLevel - 1) : 1.0f;
        _barImage->SetFillAmount(fill);
    }
    const long long shown = static_cast<long long>(currentLevel) + 1;
    if (_level) _level->SetText(std::to_string(shown));
    if (_barText) _barText->SetText(std::to_string(shown) + " / " + std::to_string(maxLevel));
}
