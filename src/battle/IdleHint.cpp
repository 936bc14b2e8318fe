#include "battle/IdleHint.h"

#include "battle/BattleBot.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/PlayerField.h"

bool IdleHint::IsPlayersTurn() const {
    if (!_stage || _stage->IsTurnInProgress() || _stage->IsStageCompleted()) return false;
    return !_tutorial || _tutorial->IsTutorialCompleted();
}

void IdleHint::Update() {
    if (world().input().PointerDown()) {
        Clear();
        _idle = 0.0f;
        _shown = false;
        return;
    }
    if (!IsPlayersTurn()) {
        // The wait starts again when the next turn is the player's.
        _idle = 0.0f;
        _shown = false;
        return;
    }
    if (engine::Time::TimeScale() <= 0.0f) return;  // the game stands still (under the upright cover)
    _idle += engine::Time::UnscaledDeltaTime();
    if (!_shown && _idle >= _idleSeconds) {
        Show();
        _nextPulse = _idle + _repeatSeconds;
    } else if (_shown && _idle >= _nextPulse) {
        // A pulse is easy to miss; it comes back until the player taps.
        Clear();
        Show();
        _nextPulse = _idle + _repeatSeconds;
    }
}

void IdleHint::OnDisable() {
    Clear();
}

void IdleHint::Show() {
    // Raised even if no group is found, so Show runs once per wait and not every frame.
    _shown = true;
    if (!_stage || !_playerField) return;
    BattleBot bot(*_stage, *_playerField, _tutorial);
    FieldCell* choice = bot.ChooseCell();
    if (!choice) return;
    for (FieldCell* cell : _playerField->FindAdjacentCells(choice))
        if (FieldCellAnimator* animator = cell->Animator())
            if (auto ring = animator->PlayHintAnimation()) _rings.push_back(std::move(ring));
}

void IdleHint::Clear() {
    // Completing a ring's tween removes the ring at once.
    for (auto& ring : _rings)
        if (ring && ring->IsActive()) ring->Kill(true);
    _rings.clear();
}
