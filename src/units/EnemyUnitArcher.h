#pragma once
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "units/AttakerEnemyUnit.h"

// Shoots a beam at the soldier nearest to the front of its column.
class EnemyUnitArcher : public AttakerEnemyUnit {
public:
    // Authored in the scene or template.
    engine::Template<engine::GameObject> _arrowPrefab;
    engine::Template<engine::GameObject> _shootPrefab;
    engine::Transform* _model = nullptr;
    engine::Transform* _firePoint = nullptr;

    static constexpr float AIM_HOLD = 0.3f;
    static constexpr float BEAM_TIME = 0.4f;

    ::UnitType Type() const override { return ::UnitType::Archer; }
    using AttakerEnemyUnit::Attack;
    engine::Task<> Attack(FieldCell* unitCell, PlayerField* playerField) override;

protected:
    void Start() override;

private:
    FieldCell* FindEnemy(FieldCell* unitCell, PlayerField* playerField);
    engine::GameObject* CreateBeam(glm::vec3 position, glm::vec3 enemyPosition);
};
