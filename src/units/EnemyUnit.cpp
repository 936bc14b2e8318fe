/*
 * Copies the authored stats into the unit, then announces the starting health.
 */
#include "units/EnemyUnit.h"

void EnemyUnit::Start() {
    SetHealth(_health);
    SetDamage(_damage);
    OnHealthInit.Raise(Health());
}
