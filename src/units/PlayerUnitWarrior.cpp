/*
 * Chooses a route by the state of the wall, then leaves the strike to the inherited AttackMany. A
 * wall with a gap means two walks, first into the gap and then on to the enemy; a wall without one
 * is struck itself. With no wall the warrior goes straight for the closest cell.
 */
#include "units/PlayerUnitWarrior.h"

#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"

engine::Task<> PlayerUnitWarrior::Attack(FieldCell* unitCell, EnemyField* enemyField,
                                         int comboDamagePercent) {
    Field* field = enemyField->ActiveField();
    const int x = unitCell->FieldPos().x;

    if (field->IsWallActive()) {
        FieldCell* entrance = field->FindWallEntranceCell(x);
        if (!entrance) {
            co_await AttackMany(field->FindClosestCellAhead(x), comboDamagePercent, ATTACK_DURATION);
            co_return;
        }
        // The warrior stands in the gap only in the world; the wall cell stays empty.
        co_await MoveTask(entrance);
        // Searched after the walk and from the gap's column: a warrior from column 1 that used a
        // gap in column 3 looks from 3.
        FieldCell* target = field->FindClosestCell(entrance->FieldPos().x);
        if (!target)
            co_await AttackNoOne();
        else
            co_await AttackMany(target, comboDamagePercent, ATTACK_DURATION);
        co_return;
    }

    FieldCell* target = field->FindClosestCell(x);
    if (!target)
        co_await AttackNoOne();
    else
        co_await AttackMany(target, comboDamagePercent, ATTACK_DURATION);
}

engine::Task<> PlayerUnitWarrior::MoveTask(FieldCell* targetCell) {
    const glm::vec3 point = targetCell->UnitPoint().Position();
    TurnModelTowards(point);
    Running.Raise(true);
    co_await MoveTo(point);
    Running.Raise(false);
}
