#pragma once
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "units/AttakerEnemyUnit.h"

// Fires several bolts per attack, choosing the nearest soldier again for each shot.
class EnemyUnitBallista : public AttakerEnemyUnit {
public:
    // Authored in the scene or template.
    int _shotsCount = 2;
    engine::Transform* _turretHead = nullptr;
    float _distanceMultiplayer = 1.0f;
    engine::Template<engine::GameObject> _arrowPrefab;
    engine::Transform* _arrowSpawnTransform = nullptr;

    static constexpr float BOLT_GROW = 0.15f;
    static constexpr float SHOT_TIME = 0.6f;
    static constexpr float BOLT_FADE = 2.0f;

    ::UnitType Type() const override { return ::UnitType::Ballista; }
    using AttakerEnemyUnit::Attack;
    engine::Task<> Attack(FieldCell* unitCell, PlayerField* playerField) override;

protected:
    void Start() override;

private:
    FieldCell* FindEnemy(FieldCell* unitCell, PlayerField* playerField);
    engine::GameObject* CreateProjectile(glm::vec3 position, glm::vec3 enemyPosition);
};
