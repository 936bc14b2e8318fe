/*
 * Collects raw pointer changes and publishes them once per BeginFrame.
 */
#include "engine/Input.h"

namespace engine {

void Input::PressPointer(glm::vec2 p) {
    _rawPosition = p;
    _rawDownPosition = p;
    // A repeated press without a release between moves the position but counts no second down.
    if (!_rawPressed) ++_pendingDowns;
    _rawPressed = true;
}

void Input::ReleasePointer(glm::vec2 p) {
    _rawPosition = p;
    if (_rawPressed) ++_pendingUps;
    _rawPressed = false;
}

void Input::MovePointer(glm::vec2 p) {
    _rawPosition = p;
}

void Input::BeginFrame() {
    _down = _pendingDowns > 0;
    _up = _pendingUps > 0;
    // A tap that began and ended between frames still reads as held for one frame.
    _held = _rawPressed || _down;
    _position = _rawPosition;
    if (_down) _downPosition = _rawDownPosition;
    _pendingDowns = 0;
    _pendingUps = 0;
}

}  // namespace engine
