#include "battle/EnemyAttackPhase.h"

#include "engine/Ref.h"
#include "field/FieldCell.h"
#include "units/AttakerEnemyUnit.h"

engine::Task<> EnemyAttackPhase::Attack(std::vector<FieldCell*> cells) {
    for (FieldCell* cell : cells) {
        if (!cell) continue;
        engine::Ref<Unit> unit = cell->Unit();
        auto* attacker = dynamic_cast<AttakerEnemyUnit*>(unit.Get());
        if (!attacker || !attacker->IsReadyToAttack()) continue;
        engine::Ref<AttakerEnemyUnit> keep(attacker);
        try {
            co_await keep->Attack(cell, _playerField);
        } catch (const engine::TaskCancelledError&) {
            // The enemy's object went away in the middle of its strike; the others still strike.
        }
    }
}
