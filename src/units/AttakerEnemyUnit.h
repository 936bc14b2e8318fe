#pragma once
#include <glm/glm.hpp>

#include "engine/Task.h"
#include "units/EnemyUnit.h"

namespace engine {
class Transform;
}
class FieldCell;
class PlayerField;

// An enemy that strikes back at the squad in every enemy attack phase once it is ready.
class AttakerEnemyUnit : public EnemyUnit {
public:
    bool IsReadyToAttack() const { return _isReadyToAttack; }
    bool CanAttack() const override { return true; }

    using Unit::Attack;
    virtual engine::Task<> Attack(FieldCell* unitCell, PlayerField* playerField);

protected:
    void SetReadyToAttack(bool ready) { _isReadyToAttack = ready; }
    // Writes the hit's log line, applies it and clears the cell of a target that did not survive.
    engine::Task<> Hit(FieldCell* targetCell);
    // Turns a transform to look along a direction, 0.02 s per degree, default easing.
    engine::Task<> AimTurn(engine::Transform& aimed, glm::vec3 direction);
    static float AimTurnDuration(glm::vec3 forward, glm::vec3 direction);

    static constexpr float AIM_SECONDS_PER_DEGREE = 0.02f;

private:
    bool _isReadyToAttack = false;
};
