/*
 * Reacts to the car entering and leaving a trigger area: entry hides the marker, reddens the area
 * and starts a wait, and exit cancels the wait and puts both back. The wait runs as a routine that
 * loads the battle scene once the car has stood still long enough.
 */
#include "map/MapMissionMarker.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "game/GlobalConstants.h"
#include "game/SceneController.h"
#include "map/PoliceCar.h"

PoliceCar* MapMissionMarker::CarOf(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (!body.CompareTag(GlobalConstants::MAP_CAR_TAG)) return nullptr;
    return body.GetComponentInParent<PoliceCar>();
}

void MapMissionMarker::OnTriggerEnter(engine::Collider& other) {
    PoliceCar* car = CarOf(other);
    if (!car) return;
    if (_marker) _marker->SetActive(false);
    SetArea(_areaRed);
    LoadLevel(*car);
}

void MapMissionMarker::OnTriggerExit(engine::Collider& other) {
    if (!CarOf(other)) return;
    StopAllRoutines();
    if (_marker) _marker->SetActive(true);
    SetArea(_areaGreen);
}

void MapMissionMarker::LoadLevel(PoliceCar& car) {
    engine::Log::Info("LOAD LEVEL");
    if (!_isLevelLoading) StartRoutine(LoadLevelCoroutine(engine::Ref<PoliceCar>(&car)));
}

void MapMissionMarker::SetArea(const engine::MaterialPtr& material) {
    if (_areaReanderer && material) _areaReanderer->SetMaterial(material);
}

engine::Routine MapMissionMarker::LoadLevelCoroutine(engine::Ref<PoliceCar> car) {
    double stillSince = engine::Time::GameTime();
    for (;;) {
        // A car that is gone has left the area: nothing to wait for.
        if (!car) co_return;
        // Moving restarts the count: a car that last moved at 10.0 s loads the level at about 10.5
        // s with the default wait.
        if (car->IsMoving()) stillSince = engine::Time::GameTime();
        if (engine::Time::GameTime() - stillSince >= _waitBeforeLoad) break;
        co_await engine::NextFrame();
    }
    // Set just before the load, so LoadLevel starts no further wait after it.
    _isLevelLoading = true;
    SceneController::LoadBattleScene();
}
