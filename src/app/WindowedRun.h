#pragma once
// The steps of a windowed run that do not depend on the platform: set-up on an
// open window, one frame, shut-down. The desktop loop (Windowed.cpp) calls Frame
// once per iteration and paces it; a browser calls the same Frame from its
// animation-frame callback. Frame never waits.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameClock.h"
#include "app/WindowOptions.h"
#include "render/FrameRenderer.h"

namespace engine {
class Haptics;
class Platform;
class World;
}  // namespace engine

namespace app {

// The environment's switches of a windowed run, read once at start.
struct WindowKnobs {
    bool startupStats = false;        // KROVELA_STARTUP_STATS: time to the first presented frame
    bool frameStats = false;          // KROVELA_FRAME_STATS: CPU time of update plus draw per frame
    std::optional<int> multisamples;  // KROVELA_MSAA: anti-aliasing samples instead of the default
    std::optional<bool> shadows;      // KROVELA_SHADOWS: 0 draws without the sun's shadows
    std::optional<bool> windowDepth;  // KROVELA_WINDOW_DEPTH=0|1: the window's depth buffer, not chosen

    static WindowKnobs FromEnvironment();
};

class WindowedRun {
public:
    enum class Step {
        Drawn,      // a frame ran and was presented
        Unchanged,  // a frame ran and showed nothing new: nothing was drawn or presented
        Idle,       // the window is hidden: nothing ran, game time stands still
        Closed,     // the player closed the window, or the renderer cannot draw (Failure)
    };

    // Made before the window opens: the start-up figures count from here.
    WindowedRun(engine::World& world, const WindowOptions& options, const WindowKnobs& knobs);
    // However the run ends, the world keeps no pointer to the window.
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Set-up on an open window whose GL context is current: the renderer, then the
    // drawer, the platform and the haptics installed on the world. On failure
    // returns false with a one-line explanation in error.
    bool Start(engine::Platform& platform, bool gles, std::unique_ptr<engine::Haptics> haptics,
               std::string& error);
    // One frame: the window's events, the vertical sync the game asks for, the
    // world's frame with its drawing, the screenshot after the last scripted
    // frame, presentation; in the second frame after the first presented one,
    // the sound device.
    Step Frame();
    // True once the window closed or the scripted frame count is reached.
    bool Done() const;
    // Why the run stopped when the renderer could not draw its first frame (its
    // programs, built while the first frame was prepared, failed); empty otherwise.
    const std::string& Failure() const { return _renderer.Failure(); }
    // Real seconds the loop may go without calling Frame: 0 while the world has
    // work each frame; after still frames, the time to the world's next timed
    // wait (infinity: until input); while only a slow loop moves (a tween's idle
    // frame rate), what is left of its period after this frame. Never longer
    // than playing sound lasts without a frame (the page's), never in a run of
    // a set number of frames.
    double RestFor() const;
    // Said when the loop stops calling Frame: the next Frame rests the world
    // through the time away instead of playing it as one long frame.
    void Resting() { _clock.Resting(); }
    // Shut-down: says what went wrong with the screenshot, reports the frame
    // statistics when asked for, and returns the exit status.
    int Finish();

    // When the last frame started (platform seconds) and whether the display's
    // vertical sync paces presenting: what a loop that waits between frames needs.
    double FrameStart() const { return _frameStart; }
    bool VSyncHonoured() const { return _vsyncHonoured; }

private:
    // Opens the sound device once the first frame is on screen: finding one
    // (each of SDL's drivers tried in turn) would delay the window's picture.
    void StartSound();
    void ReportStartup() const;
    void ReportFrames() const;

    engine::World& _world;
    const WindowOptions& _options;
    WindowKnobs _knobs;
    engine::Platform* _platform = nullptr;
    render::FrameRenderer _renderer;
    bool _installed = false;

    double _beforeWindow = 0.0, _runStart = 0.0, _windowOpen = 0.0, _rendererReady = 0.0;
    int _frame = 0;
    bool _closed = false;
    int _status = EXIT_OK;
    bool _screenshotDone = false;
    int _appliedVSync = INT_MIN;
    bool _vsyncHonoured = false;
    FrameClock _clock;
    double _frameStart = 0.0;
    int _stillFrames = 0;  // frames in a row that showed nothing new
    int _quietFrames = 0;  // frames in a row after which the world needed no frame at once
    std::vector<double> _frameCpu, _frameThread, _frameDraw, _intervals;
    double _presentCpu = 0.0;
    // Each presented frame's time in the swap: the first ones include the driver
    // compiling its shaders, which the median leaves out.
    std::vector<double> _presentTimes;
    int _presented = 0;
    bool _startupReported = false;
    bool _soundStarted = false;
    int _framesSinceDrawn = -1;  // frames begun since the first presented one; -1 before it
};

}  // namespace app
