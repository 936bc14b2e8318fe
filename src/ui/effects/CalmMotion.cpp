/*
 * Replaces movement with opacity fades on an object's CanvasGroup, which is added when the object
 * has none. Blink and FadeIn both drop the group's running tweens and set a known alpha before
 * they start.
 */
#include "ui/effects/CalmMotion.h"

#include "core/Accessibility.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

namespace CalmMotion {

namespace {

engine::CanvasGroup& GroupOf(engine::GameObject& object) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    return group ? *group : *object.AddComponent<engine::CanvasGroup>();
}

}  // namespace

bool On() {
    return Accessibility::ReducedMotion();
}

std::shared_ptr<engine::Tween> Blink(engine::GameObject& object, float duration) {
    engine::CanvasGroup& group = GroupOf(object);
    engine::Tweens::Kill(&group, false);
    group.alpha = 1.0f;
    auto sequence = engine::Tweens::MakeSequence();
    // Two equal halves keep the total at duration: 0.2 s gives 0.1 s down and 0.1 s back.
    sequence->Append(engine::CanvasTweens::Fade(group, 0.45f, duration * 0.5f));
    sequence->Append(engine::CanvasTweens::Fade(group, 1.0f, duration * 0.5f));
    sequence->SetLink(object);
    return sequence;
}

std::shared_ptr<engine::Tween> FadeIn(engine::GameObject& object, float duration, float delay) {
    engine::CanvasGroup& group = GroupOf(object);
    engine::Tweens::Kill(&group, false);
    // Cleared at once, so the object is already invisible while the delay runs.
    group.alpha = 0.0f;
    return engine::CanvasTweens::Fade(group, 1.0f, duration)->SetDelay(delay)->SetLink(object);
}

}  // namespace CalmMotion
