/*
 * Runs one beam shot as a timed coroutine: pick a cell, turn the model, hold the aim, show the
 * beam, then apply the damage. The cell is chosen once and kept through all the waits. Without a
 * target the attack ends before Attacking is raised.
 */
#include "units/EnemyUnitArcher.h"

#include "engine/LineDrawer.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/PlayerField.h"

void EnemyUnitArcher::Start() {
    // The base step takes up the health and damage, so the stats are in place before the archer
    // reports ready.
    AttakerEnemyUnit::Start();
    SetReadyToAttack(true);
}

FieldCell* EnemyUnitArcher::FindEnemy(FieldCell* unitCell, PlayerField* playerField) {
    return playerField->FindClosestCell(unitCell->FieldPos().x);
}

engine::Task<> EnemyUnitArcher::Attack(FieldCell* unitCell, PlayerField* playerField) {
    FieldCell* target = FindEnemy(unitCell, playerField);
    if (!target) co_return;

    const glm::vec3 targetPoint = target->UnitPoint().Position();
    engine::Transform& model = _model ? *_model : transform();
    // The model's forward points from the target to the archer (see the archer model's pose).
    const glm::vec3 modelPos = model.Position();
    // Height is left out so that the model stays upright. An archer at z = 5 facing a target at z
    // = 1 gets (0, 0, 4), which points away from the target.
    co_await AimTurn(model, glm::vec3(modelPos.x - targetPoint.x, 0.0f, modelPos.z - targetPoint.z));

    if (target->Animator()) target->Animator()->PlayDamageAnimation();
    Attacking.Raise();
    co_await engine::WaitSeconds(AIM_HOLD);

    const glm::vec3 firePoint = _firePoint ? _firePoint->Position() : transform().Position();
    // Null without a beam template, and possibly gone after the wait, hence the test before
    // destroying it.
    engine::Ref<engine::GameObject> beam = CreateBeam(firePoint, targetPoint);
    co_await engine::WaitSeconds(BEAM_TIME);
    if (beam) world().Destroy(beam.Get());

    if (target->Animator()) target->Animator()->StopDamageAnimation();
    co_await Hit(target);
}

engine::GameObject* EnemyUnitArcher::CreateBeam(glm::vec3 position, glm::vec3 enemyPosition) {
    if (!_arrowPrefab.IsSet()) return nullptr;
    const glm::quat unrotated(1.0f, 0.0f, 0.0f, 0.0f);
    engine::GameObject* beam = _arrowPrefab.Instantiate(position, unrotated);
    if (auto* line = beam->GetComponentInChildren<engine::LineDrawer>(true)) {
        // Indices 0 and 1 are written next, so the line needs at least two points.
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, position);
        line->SetPosition(1, enemyPosition);
    }
    // The flash goes with the beam.
    if (_shootPrefab.IsSet()) _shootPrefab.Instantiate(position, unrotated, &beam->transform());
    return beam;
}
