#pragma once
#include <vector>

#include "battle/AttackPhase.h"
#include "engine/Notification.h"
#include "engine/Task.h"

class EnemyField;
class ComboSettings;
class FieldCell;

// The player's half of a turn: the tapped group attacks soldier after soldier, each
// with the group's combo bonus, and every soldier is spent by its attack.
class PlayerAttackPhase : public AttackPhase {
public:
    // Group size and combo percent, raised as each attack starts.
    static inline engine::Notification<int, int> OnComboDamage;

    // Authored in the scene or template.
    EnemyField* _enemyField = nullptr;
    const ComboSettings* _comboSettings = nullptr;

protected:
    void OnAttackStart() override;
    engine::Task<> Attack(std::vector<FieldCell*> cells) override;

private:
    void EnableSelection(const std::vector<FieldCell*>& cells);
};
