#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

class AudioOutput;
class Input;

// Facilities of the window the game runs in. The windowed driver provides one;
// headless runs have none. A backend (SDL2 on desktop, another on a phone or a
// browser) implements the window, its events and the presentation of a frame.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool IsMobile() const { return false; }

    // Moves the window's pending events into the input (pointer, touches, screen
    // size). Returns false once the player asked to close the window.
    virtual bool PumpEvents(Input& /*input*/) { return true; }
    // Size of what is drawn, in pixels (larger than the window on high-DPI screens).
    virtual glm::ivec2 DrawableSize() const { return {0, 0}; }
    // A minimised window draws nothing and the game's time stands still.
    virtual bool IsMinimized() const { return false; }
    virtual bool HasFocus() const { return true; }
    // Shows the frame just drawn.
    virtual void Present() {}
    // True once after the window lost the picture it showed (uncovered, restored,
    // resized): the next frame must be drawn even if nothing in it changed.
    virtual bool TakeExposed() { return false; }
    // Vertical sync count (0 = off) as the game asks for it; returns whether the
    // display honoured it.
    virtual bool SetVSync(int /*vSyncCount*/) { return false; }
    // The display's refresh rate in hertz; 0 where it does not say.
    virtual double RefreshRate() const { return 0.0; }
    // Monotonic seconds, for frame timing.
    virtual double Seconds() const { return 0.0; }
    // CPU seconds this thread has used (where the platform cannot say, its
    // clock's seconds): leaves out time spent blocked, for frame figures.
    virtual double ThreadSeconds() const { return Seconds(); }
    // Seconds since the process (or the page) started; negative when unknown.
    virtual double SecondsSinceLaunch() const { return -1.0; }
    // Asks for a new window size in window points (desktops; phones ignore it).
    virtual void SetWindowSize(glm::ivec2 /*size*/) {}
    // The device that plays the game's sound, found at the first call; null when
    // there is none (the game then plays silently), with the reason in AudioError.
    virtual AudioOutput* AudioDevice() { return nullptr; }
    virtual std::string AudioError() const { return "this platform has no sound"; }
};

}  // namespace engine
