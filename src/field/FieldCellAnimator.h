#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {
class Tween;
}

class PulsationAnimation;

// The highlight pulses of one cell: selection, being targeted, tutorial hint.
class FieldCellAnimator : public engine::Component {
public:
    // Authored in the scene or template.
    PulsationAnimation* _select = nullptr;
    PulsationAnimation* _damage = nullptr;
    PulsationAnimation* _tutorial = nullptr;

    void PlaySelectAnimation();
    void PlayDamageAnimation();
    void StopDamageAnimation();
    void PlayTutorialAnimation();
    void StopTutorialAnimation();
    // One ring of the tutorial pulse, for a hint; the tween ends with the ring.
    std::shared_ptr<engine::Tween> PlayHintAnimation();
};
