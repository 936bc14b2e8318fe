#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

class PlayerField;
class FieldCell;

// The enemies' half of a turn: every attacking enemy that is ready strikes the
// squad, one after another.
class EnemyAttackPhase : public engine::Component {
public:
    // Authored in the scene or template.
    PlayerField* _playerField = nullptr;

    bool IsActive() const { return _isActive; }

    // Does nothing while a phase runs.
    engine::Task<> StartAttack(std::vector<FieldCell*> cells);

private:
    engine::Task<> Attack(std::vector<FieldCell*> cells);

    bool _isActive = false;
};
