#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Tween;
}
class StageController;
class PlayerField;
class TutorialController;

// A player who hesitates on their turn gets a hint: after a while without a tap, the
// group the battle bot would choose pulses, and pulses again every few seconds until a
// tap. Any tap clears it. It stays quiet
// during the tutorial's guided steps (they have their own pulse) and while game time
// stands still.
class IdleHint : public engine::Component {
public:
    // Authored in the scene or template.
    const StageController* _stage = nullptr;
    const PlayerField* _playerField = nullptr;
    const TutorialController* _tutorial = nullptr;
    float _idleSeconds = 6.0f;    // real seconds without a tap on the player's turn
    float _repeatSeconds = 4.0f;  // real seconds from one pulse to the next

    bool IsShown() const { return _shown; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool IsPlayersTurn() const;
    void Show();
    void Clear();

    float _idle = 0.0f;
    float _nextPulse = 0.0f;
    bool _shown = false;
    std::vector<std::shared_ptr<engine::Tween>> _rings;
};
