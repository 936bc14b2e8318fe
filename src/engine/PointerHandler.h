#pragma once

namespace engine {

// Receives pointer events from the EventSystem. A component that implements it
// (Button, Joystick, a bounce effect, ...) gets the events of presses that land
// on its object or on any child without a nearer receiver. Read the pointer's
// position from world().input() when needed.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The pointer went down on this element.
    virtual void OnPointerDown() {}
    // Every frame after the press while the pointer stays down, wherever it is.
    virtual void OnDrag() {}
    // The pointer that went down on this element went up, wherever it is now.
    virtual void OnPointerUp() {}
    // Press and release both landed on this element.
    virtual void OnPointerClick() {}
};

}  // namespace engine
