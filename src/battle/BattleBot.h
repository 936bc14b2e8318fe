#pragma once
#include <vector>

class StageController;
class PlayerField;
class TutorialController;
class ComboSettings;
class FieldCell;

// Plays the battle for tests and headless runs: picks the cell a player would tap.
// During a tutorial step it taps the cell the marker points at; otherwise the
// largest group of the player field (ties: the group with the most total damage,
// then the first found scanning the front row first, left to right).
class BattleBot {
public:
    struct Options {
        // Rank groups by the damage they would deal this turn, combo bonus included,
        // instead of by their size.
        bool lookAhead = false;
    };

    BattleBot(const StageController& stage, const PlayerField& playerField,
              const TutorialController* tutorial, const ComboSettings* comboSettings = nullptr);
    BattleBot(const StageController& stage, const PlayerField& playerField,
              const TutorialController* tutorial, const ComboSettings* comboSettings, Options options);

    // Whether the stage controller would take a tap now.
    bool CanTap() const;
    // The cell to tap, or none when no soldier stands on the field.
    FieldCell* ChooseCell() const;

    // Every group of the field once, in scan order.
    std::vector<std::vector<FieldCell*>> Groups() const;

private:
    long long TotalDamage(const std::vector<FieldCell*>& group) const;
    long long LookAheadDamage(const std::vector<FieldCell*>& group) const;

    const StageController& _stage;
    const PlayerField& _playerField;
    const TutorialController* _tutorial;
    const ComboSettings* _comboSettings;
    Options _options;
};
