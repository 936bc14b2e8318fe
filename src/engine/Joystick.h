#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// An on-screen two-axis stick. The component sits on a large, mostly invisible
// touch area (a RectTransform with a raycast-target Graphic, on a screen-space
// canvas). With `floating`, a press anywhere in the area moves the background
// to the press point and shows it; dragging moves the handle within handleRange
// times the background's radius; releasing centres the handle and hides the
// background. Without `floating` the background stays where it was authored.
//
// Axes are in [-1, 1], 0 at rest. Hiding or showing the joystick (deactivating
// its object, or SetVisible) clears its input.
class Joystick : public Component, public PointerHandler {
public:
    // Authored in the scene or template.
    float handleRange = 1.0f;  // fraction of the background's radius the handle may travel
    float deadZone = 0.0f;     // deflections shorter than this read as 0
    bool floating = true;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // The stick's deflection, length at most 1; the test input when one is set.
    glm::vec2 Direction() const;
    bool IsDragging() const { return _dragging; }

    // Overrides the touch input (tests and headless runs); nullopt gives it back.
    // Ignored while the joystick is hidden.
    void SetTestInput(std::optional<glm::vec2> input) { _testInput = input; }
    const std::optional<glm::vec2>& TestInput() const { return _testInput; }

    // Shows or hides the whole control (its object); either way clears the input.
    void SetVisible(bool visible);
    bool IsVisible() const;

    void OnPointerDown() override;
    void OnDrag() override;
    void OnPointerUp() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Track(glm::vec2 screen);
    void ResetInput();
    void ShowBackground(bool shown);

    glm::vec2 _input{0.0f};
    std::optional<glm::vec2> _testInput;
    glm::vec2 _restPosition{0.0f};  // the background's authored anchored position
    bool _dragging = false;
};

}  // namespace engine
