#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Tween;
}  // namespace engine

// Rings that grow out of an interface image and fade away. A ring is a copy of the
// template image laid over it; several rings may run at once.
class PulsationAnimation : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Image* _pulseTemplate = nullptr;
    float _pulseDuration = 1.0f;
    float _sizeDeltaExtentionValue = 2.0f;
    engine::Ease _easeType = engine::Ease::OutSine;
    float _ticksDelay = 1.0f;

    // One ring; the returned tween completes when the ring has faded (the ring is then destroyed).
    std::shared_ptr<engine::Tween> Pulse();
    void PlayOnce();
    // Starts a stream of rings, one every _ticksDelay seconds, until Stop.
    void Play();
    // No new rings; rings already running finish on their own.
    void Stop();

private:
    engine::Routine PulseRoutine();
};
