#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Task.h"

class EnemyField;
class ComboSettings;
class FieldCell;

// The player's half of a turn: the tapped group attacks soldier after soldier, each
// with the group's combo bonus, and every soldier is spent by its attack.
class PlayerAttackPhase : public engine::Component {
public:
    // Group size and combo percent, raised as each attack starts.
    static inline engine::Notification<int, int> OnComboDamage;

    // Authored in the scene or template.
    EnemyField* _enemyField = nullptr;
    const ComboSettings* _comboSettings = nullptr;

    bool IsActive() const { return _isActive; }

    // Does nothing while an attack runs.
    engine::Task<> StartAttack(std::vector<FieldCell*> cells);

private:
    engine::Task<> Attack(std::vector<FieldCell*> cells);
    void EnableSelection(const std::vector<FieldCell*>& cells);

    bool _isActive = false;
};
