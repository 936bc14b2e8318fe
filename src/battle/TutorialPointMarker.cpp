#include "battle/TutorialPointMarker.h"

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "ui/effects/CalmMotion.h"

void TutorialPointMarker::OnEnable() {
    StartAnimation();
}

void TutorialPointMarker::StartAnimation() {
    // Calmed, the pointer stands still over its cell.
    if (CalmMotion::On()) return;
    engine::Transform& t = transform();
    engine::Tweens::LocalRotate(t, glm::vec3(0.0f, 360.0f, 0.0f), 3.0f, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
    engine::Tweens::LocalMove(t, t.LocalPosition() + glm::vec3(0.0f, -_animMoveHeight, 0.0f),
                              _animMoveDuration)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialPointMarker::OnDisable() {
    // Stopped where they stand, then back to rest so the next showing starts clean.
    engine::Tweens::Kill(&transform(), false);
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
