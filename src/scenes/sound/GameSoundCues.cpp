/*
 * While enabled, answers the game's combo, game-over and money notifications with sounds. The
 * component's address keys every subscription, so disabling removes what enabling added. A money
 * change plays as a timed run of ticks, and a newer change cuts the older run short.
 */
#include "scenes/sound/GameSoundCues.h"

#include <algorithm>

#include "battle/PlayerAttackPhase.h"
#include "engine/Scheduler.h"
#include "game/GameManager.h"
#include "scenes/sound/GameSounds.h"
#include "squad/MoneyController.h"

float GameSoundCues::ComboPitch(int groupSize) {
    // A pair plays at 1.0 and five soldiers at 1.21; fourteen would give 1.84, so the cap of 1.8
    // holds.
    return std::min(COMBO_PITCH_MAX, 1.0f + COMBO_PITCH_STEP * float(std::max(0, groupSize - 2)));
}

void GameSoundCues::OnEnable() {
    const void* key = this;
    PlayerAttackPhase::OnComboDamage.Add(
        [](int count, int /*percent*/) {
            GameSounds::Play(GameSounds::SELECT);
            if (count >= 2) GameSounds::Play(GameSounds::COMBO, {.pitch = ComboPitch(count)});
        },
        key);
    GameManager::OnGameOver.Add(
        [](bool isVictory) { GameSounds::Play(isVictory ? GameSounds::VICTORY : GameSounds::DEFEAT); }, key);
    MoneyController::OnAmountChanged.Add(
        [this](int previous, int amount) {
            if (previous == amount) return;
            StopAllRoutines();
            StartRoutine(Ticks(amount > previous));
        },
        key);
}

void GameSoundCues::OnDisable() {
    const void* key = this;
    PlayerAttackPhase::OnComboDamage.Remove(key);
    GameManager::OnGameOver.Remove(key);
    MoneyController::OnAmountChanged.Remove(key);
}

engine::Routine GameSoundCues::Ticks(bool rising) {
    for (int i = 0; i < MONEY_TICKS; ++i) {
        const float step = 0.015f * float(i);
        // The last tick, i = 15, sits at 1.225 when rising and 0.8875 when falling.
        GameSounds::Play(GameSounds::TICK, {.pitch = rising ? 1.0f + step : 1.0f - step * 0.5f});
        co_await engine::WaitSeconds(MONEY_COUNT_SECONDS / float(MONEY_TICKS));
    }
}
