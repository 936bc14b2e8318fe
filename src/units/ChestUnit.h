#pragma once
#include "units/EnemyUnit.h"

// Pays bonus money to the running battle when destroyed.
class ChestUnit : public EnemyUnit {
public:
    // Authored in the scene or template.
    int _bonusMoney = 100;

    ::UnitType Type() const override { return ::UnitType::Chest; }

protected:
    engine::Task<> Death() override;
};
