#pragma once
#include "engine/Component.h"

namespace engine {

// Lines up the active child rectangles of its object from left to right, centred,
// with a gap between them; a child that shrinks or goes inactive lets its
// neighbours close up. Runs after the frame's tweens so it sees their sizes.
class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0.0f;

    void Arrange();

protected:
    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
