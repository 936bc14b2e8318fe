/*
 * Shows and hides a hint panel by fading its canvas group, switching the object off once the fade
 * out is done, and keeps a flag of whether the hint counts as shown.
 */
#include "map/MovementTutorial.h"

#include "engine/CanvasGroup.h"
#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

void MovementTutorial::Awake() {
    if (!_movementTutor) return;
    _movementTutor->alpha = 0.0f;
    _movementTutor->gameObject().SetActive(false);
}

void MovementTutorial::ShowMovementTutor() {
    if (_movementTutor) {
        // A running hide ends here without switching the panel off.
        engine::Tweens::Complete(_movementTutor, false);
        _movementTutor->gameObject().SetActive(true);
        engine::CanvasTweens::Fade(*_movementTutor, 1.0f, FADE_DURATION);
    }
    _isTutorialActive = true;
}

void MovementTutorial::HideMovementTutor() {
    if (_movementTutor) {
        engine::Tweens::Complete(_movementTutor, false);
        // The callback holds the panel itself, so it does not need this component when the fade
        // ends.
        engine::CanvasGroup* panel = _movementTutor;
        engine::CanvasTweens::Fade(*panel, 0.0f, FADE_DURATION)->SetDelay(HIDE_DELAY)->OnComplete([panel] {
            panel->gameObject().SetActive(false);
        });
    }
    _isTutorialActive = false;
}
