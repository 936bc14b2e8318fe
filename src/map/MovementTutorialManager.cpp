/*
 * Watches the car frame by frame and completes the movement hint after one unbroken drive.
 * CarStateCoroutine reports starts and stops to OnCarStateChanged, which schedules StopTutorial or
 * cancels it; StopTutorial hides the hint, saves the result and ends the watch.
 */
#include "map/MovementTutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "game/TutorialDataStorage.h"
#include "map/MovementTutorial.h"
#include "map/PoliceCar.h"

void MovementTutorialManager::Start() {
    StartTutorial();
}

void MovementTutorialManager::StartTutorial() {
    if (TutorialDataStorage::LoadMovementTutorial()) return;
    if (_movementTutorial) _movementTutorial->ShowMovementTutor();
    StartRoutine(CarStateCoroutine());
}

engine::Routine MovementTutorialManager::CarStateCoroutine() {
    for (;;) {
        bool moving = _car && _car->IsMoving();
        // Acts on changes alone; a report in each moving frame would schedule a new call each
        // time.
        if (moving && !_isCarMoving) {
            _isCarMoving = true;
            OnCarStateChanged(true);
        } else if (!moving && _isCarMoving) {
            _isCarMoving = false;
            OnCarStateChanged(false);
        }
        co_await engine::NextFrame();
    }
}

void MovementTutorialManager::OnCarStateChanged(bool isMoving) {
    engine::Transform* key = &transform();
    if (isMoving) {
        // Real time: a paused game (time scale 0) still completes the drive.
        engine::Tweens::DelayedCall(
            DRIVE_TO_COMPLETE, [this] { StopTutorial(); }, true)
            ->SetId(key)
            ->SetLink(gameObject());
    } else {
        // A stop after 1.5 s drops the pending call, so the next drive counts its 2 s from zero.
        engine::Tweens::Kill(key);
    }
}

void MovementTutorialManager::StopTutorial() {
    // HideMovementTutor clears the active flag, so a second call ends here and saves nothing.
    if (!_movementTutorial || !_movementTutorial->IsTutorialActive()) return;
    _movementTutorial->HideMovementTutor();
    TutorialDataStorage::SaveMovementTutorial(true);
    StopAllRoutines();
}
