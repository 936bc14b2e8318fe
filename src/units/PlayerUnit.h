#pragma once
#include "engine/Task.h"
#include "units/Unit.h"

namespace engine {
class Transform;
}
class UnitSettings;
class FieldCell;
class EnemyField;

// A soldier of the squad. It takes its stats from its kind's settings at an upgrade
// level, attacks once when its group is tapped, and is spent by that attack.
class PlayerUnit : public Unit {
public:
    // Authored in the scene or template.
    const UnitSettings* _settings = nullptr;
    engine::Transform* _model = nullptr;

    ::UnitType Type() const override;
    void Init(int upgrade);

    engine::Task<> Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) override;
    engine::Task<> TakeDamage(int damage) override;

    // Damage plus the combo share, the share rounded to the nearest integer with halves to even.
    static int StrikeDamage(int damage, int comboDamagePercent);

    static constexpr float DEFAULT_ATTACK_DURATION = 0.25f;
    // How far short of the target's standing point a melee soldier stops.
    static constexpr float MELEE_DISTANCE = 0.7f;

protected:
    virtual FieldCell* FindEnemy(FieldCell* unitCell, EnemyField* enemyField);
    virtual engine::Task<> AttackMany(FieldCell* enemyCell, int comboDamagePercent, float attackDuration);
    virtual engine::Task<> AttackNoOne();

    engine::Transform& Model() const;
    // Points the model's forward axis at a world position.
    void TurnModelTowards(glm::vec3 worldPoint);
    // A speed-based walk of the soldier's own object, linear easing.
    engine::Task<> MoveTo(glm::vec3 worldPoint);
    void LogStrike(const FieldCell& target, int comboDamagePercent, int strikeDamage) const;
};
