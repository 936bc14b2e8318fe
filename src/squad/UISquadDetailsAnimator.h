#pragma once
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class RectTransform;
}

// Slides the details panel up into view and back down below its anchor.
class UISquadDetailsAnimator : public engine::Component {
public:
    static constexpr float SLIDE_DURATION = 0.45f;

    // The panel's own rectangle on the canvas.
    engine::RectTransform* Transform() const;

    void Show();
    void Hide();

protected:
    void Start() override;

private:
    float Height() const;
    void Slide(float y, engine::Ease ease);

    engine::TweenPtr _current;
};
