#pragma once
#include "engine/Component.h"

// Reports the start and the end of each battle: turns the game-wide battle
// notifications into analytics events.
class AnalyticsBattle : public engine::Component {
public:
    void OnGameStart(int levelIndex);
    void OnGameOver(bool isVictory);
    void OnGameLeave();

    // Whole seconds of real time since the start, halves to even.
    int PlayTimeSeconds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _levelIndex = 0;
    float _levelStartTime = 0.0f;  // real seconds since start-up, at OnGameStart
};
