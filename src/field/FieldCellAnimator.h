#pragma once
#include "engine/Component.h"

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
};
