#pragma once
#include "units/EnemyUnit.h"

// One segment of a field's wall row: it blocks warriors and knights.
class WallUnit : public EnemyUnit {
public:
    ::UnitType Type() const override { return ::UnitType::Wall; }
};
