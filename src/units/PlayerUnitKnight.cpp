/*
 * Looks for a target straight ahead and either strikes it through the inherited AttackMany or
 * rides off the field. Attacking is raised here before the ride, and AttackMany raises it again on
 * arrival.
 */
#include "units/PlayerUnitKnight.h"

#include "engine/Transform.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"

FieldCell* PlayerUnitKnight::FindEnemy(FieldCell* unitCell, EnemyField* enemyField) {
    return enemyField->ActiveField()->FindClosestCellAhead(unitCell->FieldPos().x);
}

engine::Task<> PlayerUnitKnight::Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) {
    FieldCell* target = FindEnemy(unitCell, enemyField);
    Attacking.Raise();
    if (!target) {
        const int x = unitCell->FieldPos().x;
        // Row 0 is the back row, so even an empty column gives a point to ride to.
        co_await AttackNoOne(enemyField->ActiveField()->GetCell(x, 0)->UnitPoint().Position());
    } else {
        co_await AttackMany(target, comboDamagePercent, ATTACK_DURATION);
    }
}

engine::Task<> PlayerUnitKnight::AttackNoOne(glm::vec3 targetPoint) {
    // One unit beyond the back row of its column, away from the player.
    co_await MoveTo(targetPoint + glm::vec3(0.0f, 0.0f, 1.0f));
    co_await Death();
}
