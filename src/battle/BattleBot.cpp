/*
 * Picks a cell to tap by splitting the player field into groups and ranking them by two numbers. A
 * tutorial step takes precedence over the ranking. By default size decides and total damage breaks
 * ties; with look-ahead on, the combo-boosted damage decides and size breaks ties. The bot only
 * reads the field and stage, and ChooseCell doesn't check whether a tap would be accepted, so a
 * caller that means to tap asks CanTap first.
 */
#include "battle/BattleBot.h"

#include <algorithm>
#include <limits>

#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/ComboSettings.h"
#include "units/PlayerUnit.h"
#include "units/Unit.h"

BattleBot::BattleBot(const StageController& stage, const PlayerField& playerField,
                     const TutorialController* tutorial, const ComboSettings* comboSettings)
    : BattleBot(stage, playerField, tutorial, comboSettings, Options{}) {}

BattleBot::BattleBot(const StageController& stage, const PlayerField& playerField,
                     const TutorialController* tutorial, const ComboSettings* comboSettings, Options options)
    : _stage(stage),
      _playerField(playerField),
      _tutorial(tutorial),
      _comboSettings(comboSettings),
      _options(options) {}

bool BattleBot::CanTap() const {
    return !_stage.IsTurnInProgress() && !_stage.IsStageCompleted();
}

// Scans row by row and asks the field for the group around each occupied cell. Cells of groups
// already found are skipped, so a group of four is listed once and not four times.
std::vector<std::vector<FieldCell*>> BattleBot::Groups() const {
    std::vector<std::vector<FieldCell*>> groups;
    std::vector<FieldCell*> seen;
    const glm::ivec2 size = _playerField.FieldSize();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            FieldCell* cell = _playerField.GetCellByPosition(glm::ivec2(x, y));
            if (!cell || cell->IsEmpty()) continue;
            if (std::find(seen.begin(), seen.end(), cell) != seen.end()) continue;
            std::vector<FieldCell*> group = _playerField.FindAdjacentCells(cell);
            // Empty groups are dropped here, which lets ChooseCell take the front cell of its
            // winner without a check.
            if (group.empty()) continue;
            seen.insert(seen.end(), group.begin(), group.end());
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

long long BattleBot::TotalDamage(const std::vector<FieldCell*>& group) const {
    long long total = 0;
    for (FieldCell* cell : group)
        if (Unit* unit = cell->Unit().Get()) total += unit->Damage();
    return total;
}

// The percent depends on the size of the whole group and is then applied soldier by soldier
// through the same StrikeDamage rule. Without combo settings it is 0.
long long BattleBot::LookAheadDamage(const std::vector<FieldCell*>& group) const {
    const int percent = _comboSettings ? _comboSettings->GetDamagePercent(static_cast<int>(group.size())) : 0;
    long long total = 0;
    for (FieldCell* cell : group)
        if (Unit* unit = cell->Unit().Get()) total += PlayerUnit::StrikeDamage(unit->Damage(), percent);
    return total;
}

FieldCell* BattleBot::ChooseCell() const {
    if (_tutorial) {
        if (const TutorialIteration* step = _tutorial->CurrentIteration()) {
            const int index = step->CursorPosition;
            // The marker index is checked against the step's cells before use, and a position with
            // no cell on the field falls through to the loop below.
            if (index >= 0 && index < static_cast<int>(step->ActiveCells.size()))
                if (FieldCell* cell =
                        _playerField.GetCellByPosition(step->ActiveCells[static_cast<size_t>(index)]))
                    return cell;
            // A marker outside its step: any guided cell the tutorial accepts.
            for (const glm::ivec2& pos : step->ActiveCells)
                if (FieldCell* cell = _playerField.GetCellByPosition(pos)) return cell;
        }
    }

    // Points into the groups vector below, which therefore must stay unchanged until the return.
    const std::vector<FieldCell*>* best = nullptr;
    // Sums of 32-bit damages in 64 bits: a group of strong soldiers never wraps around.
    long long bestPrimary = std::numeric_limits<long long>::min();
    long long bestSecondary = std::numeric_limits<long long>::min();
    std::vector<std::vector<FieldCell*>> groups = Groups();
    for (const auto& group : groups) {
        const long long size = static_cast<long long>(group.size());
        const long long primary = _options.lookAhead ? LookAheadDamage(group) : size;
        const long long secondary = _options.lookAhead ? size : TotalDamage(group);
        // Both comparisons are strict, so a full tie keeps the group found first. With sizes 3, 3
        // and 2 and total damages 10, 12 and 40, the second group wins by default: it ties on size
        // and 12 beats 10.
        if (primary > bestPrimary || (primary == bestPrimary && secondary > bestSecondary)) {
            best = &group;
            bestPrimary = primary;
            bestSecondary = secondary;
        }
    }
    return best ? best->front() : nullptr;
}
