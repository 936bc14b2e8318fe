#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Task.h"
#include "units/UnitType.h"

class FieldCell;
class EnemyField;

// Everything that stands in a field cell: soldiers, enemies, wall segments, chests.
// Health is never clamped; a unit is dead at zero or below and ends by destroying
// its own scene object (its cell then reads as empty).
class Unit : public engine::Component {
public:
    // Authored events: their listeners (health displays) are bound in the unit's template.
    engine::Notification<int> OnHealthInit;
    engine::Notification<int> OnHealthChange;

    engine::Notification<> TakingDamage;
    engine::Notification<> Dying;
    engine::Notification<> Attacking;
    engine::Notification<bool> Running;

    virtual ::UnitType Type() const { return ::UnitType::NoType; }
    int Health() const { return _healthValue; }
    int Damage() const { return _damageValue; }
    bool IsDead() const { return _healthValue <= 0; }

    // The soldier's attack; the base only announces it.
    virtual engine::Task<> Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent);
    virtual engine::Task<> TakeDamage(int damage);
    // Walks to a world position in a fixed time, whatever the distance.
    virtual engine::Task<> Run(glm::vec3 targetPosition);

    static constexpr float RUN_DURATION = 0.6f;

protected:
    virtual float MoveSpeed() const { return 6.0f; }
    virtual engine::Task<> Death();
    void OnDestroy() override;

    void SetHealth(int health) { _healthValue = health; }
    void SetDamage(int damage) { _damageValue = damage; }

private:
    int _healthValue = 0;
    int _damageValue = 0;
};
