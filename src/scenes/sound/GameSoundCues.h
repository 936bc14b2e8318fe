#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The scene-wide sounds, played from the game's own notifications: the tap that
// picks a group and its combo, the battle's result, and the money counter ticking
// while a display counts a change.
class GameSoundCues : public engine::Component {
public:
    // As long as the money displays take to count a change.
    static constexpr float MONEY_COUNT_SECONDS = 1.0f;
    static constexpr int MONEY_TICKS = 16;
    // The combo chime rises by this much per soldier past the second, up to the cap.
    static constexpr float COMBO_PITCH_STEP = 0.07f;
    static constexpr float COMBO_PITCH_MAX = 1.8f;

    static float ComboPitch(int groupSize);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Ticks(bool rising);
};
