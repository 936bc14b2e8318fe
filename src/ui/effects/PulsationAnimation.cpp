/*
 * Emits rings by copying a template image, growing and fading the copy, and destroying it when its
 * tween completes. Pulse makes a single ring. Play runs a routine that calls Pulse repeatedly, and
 * Stop ends that routine without touching the rings, because each one is driven by its own tween.
 */
#include "ui/effects/PulsationAnimation.h"

#include "engine/CanvasTweens.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "ui/effects/CalmMotion.h"

namespace {

// The engine has no object cloning, so a ring is rebuilt from the template's
// placement and looks: a fresh rect with the same anchors and size, and the same image.
engine::Image* CopyImage(engine::Image& source) {
    engine::World& world = source.world();
    engine::World::BuildScope scope(world);
    engine::GameObject& from = source.gameObject();
    engine::Transform* parent = from.transform().Parent();
    // The copy shares the template's parent, so the anchors and local values copied below mean the
    // same place. A template without a parent gives a copy without one.
    engine::GameObject* copy = world.CreateObject(from.Name(), parent ? &parent->gameObject() : nullptr);
    copy->SetLayer(from.Layer());
    copy->transform().SetLocalRotation(from.transform().LocalRotation());
    copy->transform().SetLocalScale(from.transform().LocalScale());
    // On a canvas the rect places the ring; elsewhere the transform does.
    if (auto* fromRect = from.GetComponent<engine::RectTransform>()) {
        fromRect->Sync();
        auto* rect = copy->AddComponent<engine::RectTransform>();
        rect->anchorMin = fromRect->anchorMin;
        rect->anchorMax = fromRect->anchorMax;
        rect->anchoredPosition = fromRect->anchoredPosition;
        rect->sizeDelta = fromRect->sizeDelta;
        rect->pivot = fromRect->pivot;
    } else {
        copy->transform().SetLocalPosition(from.transform().LocalPosition());
    }
    auto* image = copy->AddComponent<engine::Image>();
    image->color = source.color;
    image->raycastTarget = source.raycastTarget;
    image->tint = source.tint;
    image->type = source.type;
    image->fillMethod = source.fillMethod;
    image->sprite = source.sprite;
    image->cornerRadius = source.cornerRadius;
    image->SetFillAmount(source.FillAmount());
    // Active whatever the template's own state is, so a hidden template still yields visible
    // rings.
    copy->SetActive(true);
    return image;
}

}  // namespace

std::shared_ptr<engine::Tween> PulsationAnimation::Pulse() {
    // Without a template there is no ring and no tween, so callers must be ready for null.
    if (!_pulseTemplate) return nullptr;
    engine::Image* ring = CopyImage(*_pulseTemplate);
    engine::GameObject& ringObject = ring->gameObject();
    auto* rect = ringObject.GetComponent<engine::RectTransform>();

    auto sequence = engine::Tweens::MakeSequence();
    // Calmed, a ring fades where it lies instead of growing.
    if (rect && !CalmMotion::On()) {
        glm::vec2 size = rect->sizeDelta;
        // The extension is added to both width and height: 100 by 40 with the default 2 grows to
        // 102 by 42.
        glm::vec2 grown = size + glm::vec2(_sizeDeltaExtentionValue);
        sequence->Join(
            engine::CanvasTweens::SizeDelta(*rect, grown, _pulseDuration, false)->SetEase(_easeType));
    }
    // Joined, so it runs alongside the growth. It is added in both modes, which keeps the length
    // at _pulseDuration when the growth is left out.
    sequence->Join(engine::CanvasTweens::Fade(*ring, 0.0f, _pulseDuration)->SetEase(_easeType));
    // The callback holds a reference it can test, since the ring may be gone before the tween
    // completes.
    engine::Ref<engine::GameObject> ringRef(&ringObject);
    sequence->SetLink(ringObject);
    sequence->OnComplete([ringRef] {
        if (auto* go = ringRef.Get()) go->world().Destroy(go);
    });
    return sequence;
}

void PulsationAnimation::PlayOnce() {
    Pulse();
}

void PulsationAnimation::Play() {
    StartRoutine(PulseRoutine());
}

void PulsationAnimation::Stop() {
    StopAllRoutines();
}

engine::Routine PulsationAnimation::PulseRoutine() {
    while (true) {
        // The first ring comes before any wait. Rings overlap when _ticksDelay is shorter than
        // _pulseDuration: a delay of 0.5 with a duration of 1 keeps about two on screen.
        Pulse();
        co_await engine::WaitSeconds(_ticksDelay);
    }
}
