#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;
class Transform;

// Lines up the active child rects of its object in a row (left to right) or a
// column (top to bottom) by their current sizes, so a child that shrinks or
// hides lets its neighbours close up. Children are centred across the line.
// Runs after the frame's tweens (LateUpdate) when anything it reads has changed
// since it last ran (its own rect and settings; its children, their activity,
// sizes, pivots and placement), and whenever Arrange() is called; it sets the
// children's anchored positions and leaves their sizes alone.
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
    // How many times the children were placed (Arrange calls that had children).
    int ArrangeCount() const { return _arranged; }

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override;

private:
    // What one child looked like when the line was last laid out.
    struct Seen {
        Transform* transform = nullptr;
        Ref<RectTransform> rect;
        size_t componentCount = 0;
        bool active = false;
        glm::vec2 size{0.0f}, pivot{0.0f}, anchored{0.0f}, local{0.0f};
    };
    bool Unchanged() const;
    void Remember();

    Ref<RectTransform> _own;
    std::vector<Seen> _seen;
    glm::vec2 _ownSize{0.0f}, _ownPivot{0.0f};
    Axis _seenAxis = Axis::Horizontal;
    Alignment _seenAlignment = Alignment::Center;
    float _seenSpacing = 0.0f;
    glm::vec4 _seenPadding{0.0f};
    bool _remembered = false;
    int _arranged = 0;
};

}  // namespace engine
