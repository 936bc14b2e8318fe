#pragma once
#include <vector>

#include "battle/AttackPhase.h"
#include "engine/Task.h"

class PlayerField;
class FieldCell;

// The enemies' half of a turn: every attacking enemy that is ready strikes the
// squad, one after another.
class EnemyAttackPhase : public AttackPhase {
public:
    // Authored in the scene or template.
    PlayerField* _playerField = nullptr;

protected:
    engine::Task<> Attack(std::vector<FieldCell*> cells) override;
};
