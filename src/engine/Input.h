#pragma once
#include <glm/glm.hpp>

namespace engine {

// The primary pointer (mouse or first touch) as seen by one frame. The platform
// layer or a test feeds raw changes between frames; BeginFrame latches them so
// that a press and a release arriving between two frames are both seen.
// Screen coordinates are pixels with the origin at the bottom left.
class Input {
public:
    // Raw feed.
    void PressPointer(glm::vec2 screenPosition);
    void ReleasePointer(glm::vec2 screenPosition);
    void MovePointer(glm::vec2 screenPosition);
    void SetTouchCount(int touches) { _touchCount = touches; }
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    // Screen pixels per CSS pixel where the platform has such a unit (a page's
    // device pixel ratio); 1 elsewhere.
    void SetPixelsPerPoint(float ratio) { _pixelsPerPoint = ratio > 0.0f ? ratio : 1.0f; }

    // Frame view.
    bool PointerDown() const { return _down; }  // went down during this frame
    bool PointerHeld() const { return _held; }
    bool PointerUp() const { return _up; }  // went up during this frame
    glm::vec2 PointerPosition() const { return _position; }
    glm::vec2 PointerDownPosition() const { return _downPosition; }
    int TouchCount() const { return _touchCount; }
    glm::vec2 ScreenSize() const { return _screenSize; }
    float PixelsPerPoint() const { return _pixelsPerPoint; }

    void BeginFrame();

private:
    glm::vec2 _rawPosition{0.0f};
    glm::vec2 _rawDownPosition{0.0f};
    bool _rawPressed = false;
    int _pendingDowns = 0;
    int _pendingUps = 0;

    glm::vec2 _position{0.0f};
    glm::vec2 _downPosition{0.0f};
    bool _down = false;
    bool _held = false;
    bool _up = false;
    int _touchCount = 0;
    glm::vec2 _screenSize{540.0f, 960.0f};
    float _pixelsPerPoint = 1.0f;
};

}  // namespace engine
