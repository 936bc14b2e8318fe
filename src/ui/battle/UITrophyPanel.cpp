/*
 * Puts a unit's icon and a count such as "+3" into the trophy display.
 */
#include "ui/battle/UITrophyPanel.h"

#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "units/UnitSettings.h"

void UITrophyPanel::Set(const UnitSettings& unit, int count) {
    if (_ico) _ico->sprite = unit.Icon;
    if (_count) _count->SetText("+" + std::to_string(count));
}
