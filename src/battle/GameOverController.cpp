/*
 * Runs once the game manager announces the end of a battle. OnGameOver reads the finished level
 * and its trophy, writes money, level index and trophy as one group, and only then fills the
 * result panel. SaveMoney works out the reward and hands back the amount the panel shows; a defeat
 * leaves the level index and the squad as they were.
 */
#include "battle/GameOverController.h"

#include <algorithm>
#include <climits>

#include "battle/DefeatAdvice.h"
#include "battle/StageController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/AllLevelsSettings.h"
#include "game/GameManager.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/SquadDataStorage.h"
#include "squad/MoneyController.h"
#include "squad/SquadManager.h"
#include "squad/UISquadMoney.h"
#include "ui/battle/UIGameOverPanel.h"
#include "units/UnitSettings.h"

namespace {
constexpr int DEFEAT_REWARD = 50;
constexpr int MIN_VICTORY_REWARD = 100;
}  // namespace

void GameOverController::OnEnable() {
    // The second argument is the owner key that OnDisable removes the handler by.
    GameManager::OnGameOver.Add([this](bool isVictory) { OnGameOver(isVictory); }, this);
}

void GameOverController::OnDisable() {
    GameManager::OnGameOver.Remove(static_cast<const void*>(this));
}

void GameOverController::OnGameOver(bool isVictory) {
    engine::Log::Info(std::string("Game Over: ") + (isVictory ? "VICTORY" : "DEFEAT"));

    // Still the index of the level just played: it only moves on below.
    const int index = LevelDataStorage::LoadData();
    const LevelSettings* level = nullptr;
    // An index outside the authored list leaves level null, and the victory then carries no
    // trophy.
    if (_allLevels && index >= 0 && index < static_cast<int>(_allLevels->Levels.size()))
        level = _allLevels->Levels[static_cast<size_t>(index)];
    const UnitSettings* trophyUnit = level ? level->TrophyUnit : nullptr;
    const int trophyCount = level ? level->TrophyCount : 0;

    if (_uISquadMoney) _uISquadMoney->SetVisible(true);
    int money = 0;
    {
        // Money, level and trophy are one settlement: a kill at any moment leaves the
        // file with all of them or none.
        engine::Preferences::SaveGroup settlement;
        money = SaveMoney(isVictory);
        if (isVictory) {
            SaveLevelCompleted(index);
            SaveTrophyToSquad(trophyUnit, trophyCount);
        }
    }
    if (!isVictory) {
        if (!_uiGameOverPanel) return;
        // Chosen after the settlement, so the defeat reward has already gone to the money
        // controller when its amount is read.
        std::optional<DefeatAdvice> advice;
        if (_allUnitSettings && _squadManager && MoneyController::Instance())
            advice = DefeatAdvice::Choose(_squadManager->LoadSquad(_allUnitSettings), *_allUnitSettings,
                                          MoneyController::Instance()->Amount(),
                                          _stageController ? _stageController->AverageGroup() : 0.0);
        _uiGameOverPanel->ShowDefeat(money, advice ? &*advice : nullptr);
        return;
    }
    if (_uiGameOverPanel) _uiGameOverPanel->ShowVictory(trophyUnit, trophyCount, money);
}

int GameOverController::SaveMoney(bool isVictory) {
    MoneyController* money = MoneyController::Instance();
    // Summed in long long and clamped, so that many large amounts cannot overflow and the cast to
    // int below keeps the value.
    long long collected = 0;
    if (money)
        for (int amount : money->TempAmounts()) collected += amount;
    collected = std::clamp<long long>(collected, INT_MIN, INT_MAX);

    // A victory pays what was collected but at least the minimum: 80 collected pays 100, 250 pays
    // 250. A defeat pays 50 whatever was collected.
    const int amount = !isVictory                       ? DEFEAT_REWARD
                       : collected > MIN_VICTORY_REWARD ? static_cast<int>(collected)
                                                        : MIN_VICTORY_REWARD;
    if (money) {
        money->AddMoney(amount);
        money->SaveMoney();
    }
    return amount;
}

void GameOverController::SaveLevelCompleted(int levelIndex) {
    LevelDataStorage::SaveData(LevelDataStorage::NextIndex(levelIndex));
}

void GameOverController::SaveTrophyToSquad(const UnitSettings* trophyUnit, int trophyCount) {
    if (!trophyUnit) return;
    std::optional<std::vector<SquadData>> squad = SquadDataStorage::LoadData();
    if (!squad) return;
    auto entry = std::find_if(squad->begin(), squad->end(),
                              [&](const SquadData& d) { return d.UnitType == trophyUnit->Type; });
    // A trophy only raises the count of a kind the saved squad already lists; no new entry is
    // made.
    if (entry == squad->end()) return;
    // Added in long long so the sum cannot wrap: 5 soldiers and a trophy of 3 give 8, and a count
    // near INT_MAX stops there.
    entry->Count = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(entry->Count) + trophyCount, 0, INT_MAX));
    SquadDataStorage::SaveData(*squad);
}
