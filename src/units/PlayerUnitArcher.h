#pragma once
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "units/PlayerUnit.h"

// Shoots the nearest enemy over the wall row without moving.
class PlayerUnitArcher : public PlayerUnit {
public:
    // Authored in the scene or template.
    engine::Template<engine::GameObject> _arrowPrefab;

    static constexpr float SHOOT_DELAY = 0.3f;
    static constexpr float ARROW_FLIGHT = 0.4f;

protected:
    FieldCell* FindEnemy(FieldCell* unitCell, EnemyField* enemyField) override;
    engine::Task<> AttackMany(FieldCell* enemyCell, int comboDamagePercent, float attackDuration) override;

private:
    engine::GameObject* CreateArrow(glm::vec3 position, glm::vec3 enemyPosition);
};
