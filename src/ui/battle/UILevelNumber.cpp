/*
 * Writes the number of the stored level into the text each time the component is enabled.
 */
#include "ui/battle/UILevelNumber.h"

#include <string>

#include "engine/Text.h"
#include "game/LevelDataStorage.h"

void UILevelNumber::OnEnable() {
    if (_textNumber)
        _textNumber->SetText(std::to_string(LevelDataStorage::LevelNumber(LevelDataStorage::LoadData())));
}
