/*
 * Connects three optional buttons to toggling a panel, a money gift and a level skip. Start adds
 * the handlers, then hides the panel and deactivates the toggle button's object. The panel's own
 * active flag is the only record of visibility, so a missing panel reads as hidden.
 */
#include "game/Cheats.h"

#include "battle/GameOverController.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "game/AllLevelsSettings.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/SceneController.h"
#include "squad/MoneyController.h"

void Cheats::Start() {
    if (_buttonHide) _buttonHide->onClick.Add([this] { ToggleVisibility(); }, this);
    if (_buttonMoney) _buttonMoney->onClick.Add([this] { GiveMoney(); }, this);
    if (_buttonOpenArena) _buttonOpenArena->onClick.Add([this] { OpenNextLevel(); }, this);
    SetVisibility(false);
    if (_buttonHide) _buttonHide->gameObject().SetActive(false);
}

bool Cheats::IsVisible() const {
    return _panel && _panel->ActiveSelf();
}

void Cheats::SetVisibility(bool isVisible) {
    if (_panel) _panel->SetActive(isVisible);
    if (_canvasGroupButtonHide) _canvasGroupButtonHide->alpha = isVisible ? 1.0f : 0.0f;
}

void Cheats::ToggleVisibility() {
    SetVisibility(!IsVisible());
}

void Cheats::GiveMoney() {
    if (MoneyController* money = MoneyController::Instance()) money->AddMoney(MONEY_GIFT);
}

void Cheats::OpenNextLevel() {
    // The index is read before the next one is saved, because the trophy belongs to the skipped
    // level: at index 4, 5 is saved and entry 4 supplies the trophy. An index past the authored
    // levels brings no trophy.
    const int index = LevelDataStorage::LoadData();
    LevelDataStorage::SaveData(LevelDataStorage::NextIndex(index));
    const LevelSettings* level = nullptr;
    if (_allLevels && index >= 0 && index < static_cast<int>(_allLevels->Levels.size()))
        level = _allLevels->Levels[static_cast<size_t>(index)];
    if (level) GameOverController::SaveTrophyToSquad(level->TrophyUnit, level->TrophyCount);
    SceneController::LoadBattleScene();
}
