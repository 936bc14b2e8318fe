#pragma once
#include "engine/Component.h"

// The pointing marker of a tutorial step: it spins and bobs while it is shown.
class TutorialPointMarker : public engine::Component {
public:
    // Authored in the scene or template.
    float _animMoveHeight = 0.3f;
    float _animMoveDuration = 0.8f;

    void StartAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
