#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

// Lines up the active child rects of its object in a row (left to right) or a
// column (top to bottom) by their current sizes, so a child that shrinks or
// hides lets its neighbours close up. Children are centred across the line.
// Runs after the frame's tweens (LateUpdate) and whenever Arrange() is called;
// it sets the children's anchored positions and leaves their sizes alone.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    // Where the line sits along the axis: at the start (left / top), centred, or at the end.
    enum class Alignment { Start, Center, End };

    // Authored in the scene or template.
    Axis axis = Axis::Horizontal;
    Alignment alignment = Alignment::Center;
    float spacing = 0.0f;
    glm::vec4 padding{0.0f};  // left, right, top, bottom

    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
