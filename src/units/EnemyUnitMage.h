#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "units/AttakerEnemyUnit.h"

// Throws a lightning ball that hurts every soldier of the 3 x 3 square around the
// soldier nearest to the front of its column.
class EnemyUnitMage : public AttakerEnemyUnit {
public:
    // Authored in the scene or template.
    engine::Template<engine::GameObject> _lightningBallPrefab;
    engine::Template<engine::GameObject> _lightningStrikePrefab;

    static constexpr float CAST_DELAY = 0.6f;
    static constexpr float BALL_FLIGHT = 0.4f;
    static constexpr float STRIKE_DURATION = 0.4f;

    ::UnitType Type() const override { return ::UnitType::Mage; }
    using AttakerEnemyUnit::Attack;
    engine::Task<> Attack(FieldCell* unitCell, PlayerField* playerField) override;

protected:
    void Start() override;

private:
    FieldCell* FindEnemy(FieldCell* unitCell, PlayerField* playerField);
    std::vector<FieldCell*> FindDamageArea(FieldCell* centerCell, PlayerField* playerField);
};
