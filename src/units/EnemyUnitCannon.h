#pragma once
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "units/AttakerEnemyUnit.h"

namespace engine {
class ParticleSystem;
}

// Fires a ball down its own column only; an empty column leaves it idle.
class EnemyUnitCannon : public AttakerEnemyUnit {
public:
    // Authored in the scene or template.
    engine::Template<engine::GameObject> _ballPrefab;
    engine::Transform* _cannonModelTransform = nullptr;
    engine::ParticleSystem* _smokeParticles = nullptr;

    static constexpr float WIND_UP = 0.3f;
    static constexpr float RECOIL_RETURN = 0.04f;
    static constexpr float BALL_FLIGHT = 0.2f;

    ::UnitType Type() const override { return ::UnitType::Cannon; }
    using AttakerEnemyUnit::Attack;
    engine::Task<> Attack(FieldCell* unitCell, PlayerField* playerField) override;

protected:
    void Start() override;

private:
    FieldCell* FindEnemy(FieldCell* unitCell, PlayerField* playerField);
    engine::GameObject* CreateProjectile(glm::vec3 position, glm::vec3 enemyPosition);
};
