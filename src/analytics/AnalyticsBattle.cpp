/*
 * Follows a battle through GameManager's notifications. The start stores the level index and the
 * clock; game over or leaving reads both back to send a finish event with the play time, so a
 * start has to come first for the figures to mean anything.
 */
#include "analytics/AnalyticsBattle.h"

#include <cmath>
#include <limits>

#include "analytics/AnalyticsEvents.h"
#include "engine/Time.h"
#include "game/GameManager.h"

namespace {

int RoundHalfToEven(double seconds) {
    // The negated comparisons also catch NaN, which returns the minimum; out-of-range values are
    // clamped because casting them to int would be undefined.
    if (!(seconds > -2147483648.0)) return std::numeric_limits<int>::min();
    if (!(seconds < 2147483647.0)) return std::numeric_limits<int>::max();
    double floor = std::floor(seconds);
    double rest = seconds - floor;
    // 2.5 has an even floor and stays 2, while 3.5 goes up to 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) floor += 1.0;
    return static_cast<int>(floor);
}

}  // namespace

// Each handler captures this and is registered under it, the key OnDisable needs to remove it.
void AnalyticsBattle::OnEnable() {
    GameManager::OnGameStart.Add([this](int levelIndex) { OnGameStart(levelIndex); }, this);
    GameManager::OnGameOver.Add([this](bool isVictory) { OnGameOver(isVictory); }, this);
    GameManager::OnGameLeave.Add([this] { OnGameLeave(); }, this);
}

void AnalyticsBattle::OnDisable() {
    GameManager::OnGameStart.Remove(this);
    GameManager::OnGameOver.Remove(this);
    GameManager::OnGameLeave.Remove(this);
}

void AnalyticsBattle::OnGameStart(int levelIndex) {
    _levelIndex = levelIndex;
    _levelStartTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    AnalyticsEvents::SendEventLevelStart(levelIndex);
}

void AnalyticsBattle::OnGameOver(bool isVictory) {
    if (isVictory && _levelIndex == 0)
        AnalyticsEvents::SendEventLevelTutorial(2, AnalyticsEvents::TUTORIAL_BATTLE);
    AnalyticsEvents::SendEventLevelFinished(_levelIndex, false, isVictory, PlayTimeSeconds());
}

void AnalyticsBattle::OnGameLeave() {
    AnalyticsEvents::SendEventLevelFinished(_levelIndex, true, false, PlayTimeSeconds());
}

int AnalyticsBattle::PlayTimeSeconds() const {
    float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    return RoundHalfToEven(static_cast<double>(now - _levelStartTime));
}
