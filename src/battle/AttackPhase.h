#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

class FieldCell;

// A half of a turn that runs one attack at a time: starting it while an attack
// runs does nothing, and a failed attack does not leave it locked for the rest of
// the battle.
class AttackPhase : public engine::Component {
public:
    bool IsActive() const { return _isActive; }

    // Does nothing while an attack runs.
    engine::Task<> StartAttack(std::vector<FieldCell*> cells);

protected:
    // Called once the phase is marked busy, before the attack.
    virtual void OnAttackStart() {}
    virtual engine::Task<> Attack(std::vector<FieldCell*> cells) = 0;

private:
    bool _isActive = false;
};
