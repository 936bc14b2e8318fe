/*
 * Spends the tapped group one soldier at a time, waiting for each attack to end before the next
 * begins. The combo percent is fixed from the group's size at the start, so the last soldier
 * strikes with the same bonus as the first.
 */
#include "battle/PlayerAttackPhase.h"

#include "core/Vibration.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "game/ComboSettings.h"
#include "units/Unit.h"

void PlayerAttackPhase::OnAttackStart() {
    Vibration::Vibrate(20);
}

engine::Task<> PlayerAttackPhase::Attack(std::vector<FieldCell*> cells) {
    EnableSelection(cells);
    const int count = static_cast<int>(cells.size());
    const int comboDamagePercent = _comboSettings ? _comboSettings->GetDamagePercent(count) : 0;
    OnComboDamage.Raise(count, comboDamagePercent);

    for (FieldCell* cell : cells) {
        // Taken before the cell gives up its unit, because the attack below still needs it.
        engine::Ref<Unit> unit = cell->Unit();
        cell->RemoveUnit();
        if (!unit) continue;
        try {
            co_await unit->Attack(cell, _enemyField, comboDamagePercent);
        } catch (const engine::TaskCancelledError&) {
            // The soldier's object went away in the middle of its attack; the rest of the group goes on.
        }
    }
}

void PlayerAttackPhase::EnableSelection(const std::vector<FieldCell*>& cells) {
    for (FieldCell* cell : cells)
        if (cell && cell->Animator()) cell->Animator()->PlaySelectAnimation();
}
