#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "core/Sound.h"
#include "engine/Audio.h"
#include "engine/AudioOutput.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Knobs.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "render/Screenshot.h"

namespace app {

namespace {

// Frames at the start of a run left out of the frame intervals' statistics.
constexpr int LOADING_FRAMES = 10;
// Frames in a row that must show nothing new before the loop may rest, and the
// shortest rest worth stopping the display's callbacks for.
constexpr int STILL_FRAMES_BEFORE_REST = 2;
constexpr double SHORTEST_REST_SECONDS = 0.1;
// Frames in a row after which the world had no work each frame, before a screen
// where only a slow loop moves (a tween's idle frame rate) draws at that loop's
// rate; and the longest wait between such frames (a longer one waits for still frames).
constexpr int QUIET_FRAMES_BEFORE_LOW_RATE = 2;
constexpr double LONGEST_LOW_RATE_REST = 0.25;

void Fail(const std::string& message) {
    std::fprintf(stderr, "krovela: %s\n", message.c_str());
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WindowKnobs WindowKnobs::FromEnvironment() {
    WindowKnobs knobs;
    knobs.startupStats = engine::Knobs::Get("KROVELA_STARTUP_STATS") != nullptr;
    knobs.frameStats = engine::Knobs::Get("KROVELA_FRAME_STATS") != nullptr;
    if (const char* msaa = engine::Knobs::Get("KROVELA_MSAA")) knobs.multisamples = std::atoi(msaa);
    if (const char* shadows = engine::Knobs::Get("KROVELA_SHADOWS"))
        knobs.shadows = std::string(shadows) != "0";
    if (const char* depth = engine::Knobs::Get("KROVELA_WINDOW_DEPTH"); depth && *depth)
        knobs.windowDepth = std::string(depth) != "0";
    return knobs;
}

WindowedRun::WindowedRun(engine::World& world, const WindowOptions& options, const WindowKnobs& knobs)
    : _world(world), _options(options), _knobs(knobs) {
    _beforeWindow = -1.0;
    _runStart = SteadySeconds();
}

WindowedRun::~WindowedRun() {
    if (!_installed) return;
    std::string ignored;
    _world.audio().SetOutput(nullptr, ignored);
    _world.SetDrawer(nullptr);
    _world.SetPlatform(nullptr);
    _world.SetHaptics(std::make_unique<engine::Haptics>());
}

bool WindowedRun::Start(engine::Platform& platform, bool gles, std::unique_ptr<engine::Haptics> haptics,
                        std::string& error) {
    _windowOpen = SteadySeconds();
    if (_knobs.startupStats) _beforeWindow = platform.SecondsSinceLaunch() - (_windowOpen - _runStart);
    if (!_renderer.Init(platform, gles, _options.fontPath, error)) return false;
    _rendererReady = SteadySeconds();
    if (_knobs.shadows) _renderer.Scene().shadows = *_knobs.shadows;
    _platform = &platform;
    _world.SetPlatform(&platform);
    _world.SetDrawer(&_renderer);
    _world.SetHaptics(std::move(haptics));
    _installed = true;
    platform.PumpEvents(_world.input());
    _clock.Start(platform.Seconds());
    return true;
}

bool WindowedRun::Done() const {
    return _closed || (_options.frames >= 0 && _frame >= _options.frames);
}

double WindowedRun::RestFor() const {
    // A paused device applies no commands: a voice stopped while it was paused
    // still counts until it resumes, and must not keep a still screen awake.
    const bool sounding = !_world.audio().IsPaused() && _world.audio().Mixer().ActiveVoices() > 0;
    if (_options.frames >= 0 || !_soundStarted) return 0.0;
    // Sound fed by the frames (the page's) goes without them only as long as
    // what was queued ahead lasts; a device with a thread of its own needs none.
    const double sound =
        sounding ? _world.audio().Output().SecondsUntilPump() : std::numeric_limits<double>::infinity();
    const double wanted = std::min(_world.SecondsUntilWanted(), sound);
    // The picture is complete after frames that showed nothing new: rest until
    // the world's next work, however far off.
    if (_stillFrames >= STILL_FRAMES_BEFORE_REST) return wanted >= SHORTEST_REST_SECONDS ? wanted : 0.0;
    // Frames that still draw, of a world that needs no frame before the next one
    // is due: the wait is counted from this frame's start, so that the rate holds.
    if (_quietFrames >= QUIET_FRAMES_BEFORE_LOW_RATE && wanted <= LONGEST_LOW_RATE_REST)
        return std::max(0.0, wanted - (_platform->Seconds() - _frameStart));
    return 0.0;
}

WindowedRun::Step WindowedRun::Frame() {
    engine::Platform& platform = *_platform;
    const double previousStart = _frameStart;
    _frameStart = platform.Seconds();
    // The first frames load the scene and compile the driver's shaders: not what
    // the frame rate of play is judged by.
    if (_knobs.frameStats && _frame > LOADING_FRAMES && !_clock.Interrupted())
        _intervals.push_back(_frameStart - previousStart);
    _clock.Begin(_frameStart);
    if (_options.beforeFrame) _options.beforeFrame(_world, _frame);
    if (!platform.PumpEvents(_world.input())) {
        _closed = true;
        return Step::Closed;
    }
    if (_world.pacing.vSyncCount != _appliedVSync) {
        _appliedVSync = _world.pacing.vSyncCount;
        _vsyncHonoured = platform.SetVSync(_appliedVSync) && _appliedVSync > 0;
    }
    // The device opens in the second frame after the first one drawn, when a
    // picture is surely on screen: a page shows what a frame drew only once the
    // next animation frame's callbacks are done, and making the device (the
    // browser's audio context) takes a while.
    if (!_soundStarted && _framesSinceDrawn >= 0 && ++_framesSinceDrawn >= 2) StartSound();
    // Sound stands still with game time while nobody can see the game, and until
    // the device is open: what the first frames play waits for it, whole. With
    // sound switched off the device stops pulling rather than playing silence.
    _world.audio().SetPaused(platform.IsMinimized() || !_soundStarted || !Sound::IsEnabled());
    if (platform.IsMinimized()) {
        // Game time stands still while nobody can see the game.
        _clock.Hidden();
        return Step::Idle;
    }
    if (platform.TakeExposed()) _renderer.RequestRedraw();
    const glm::ivec2 size = platform.DrawableSize();
    for (const auto& [point, at] : _options.taps) {
        glm::vec2 screen{point.x, float(size.y) - point.y};
        if (at == _frame) _world.input().PressPointer(screen);
        if (at + 1 == _frame) _world.input().ReleasePointer(screen);
    }
    const float dt = _clock.Advance(_world, platform.Seconds(), _options.fixedDeltaTime);
    const double cpuStart = platform.Seconds();
    const double threadStart = _knobs.frameStats ? platform.ThreadSeconds() : 0.0;
    const bool lastFrame = _options.frames >= 0 && _frame + 1 >= _options.frames;
    // The screenshot reads the frame drawn last: there must be one.
    if (lastFrame && !_options.screenshotPath.empty()) _renderer.RequestRedraw();
    _world.Frame(dt);
    if (!_renderer.Failure().empty()) {
        Fail(_renderer.Failure());
        _status = EXIT_NO_WINDOW;
        _closed = true;
        return Step::Closed;
    }
    if (_options.frames < 0) _quietFrames = _world.SecondsUntilWanted() > 0.0 ? _quietFrames + 1 : 0;
    if (_knobs.frameStats) {
        _frameCpu.push_back(platform.Seconds() - cpuStart);
        _frameThread.push_back(platform.ThreadSeconds() - threadStart);
        _frameDraw.push_back(_renderer.LastStats().drawSeconds);
    }
    ++_frame;
    if (lastFrame && !_options.screenshotPath.empty()) {
        glm::ivec2 drawn = _renderer.LastSize();
        std::string error;
        if (!render::Screenshot::Capture(drawn.x, drawn.y, _options.screenshotPath, error)) {
            Fail(error);
            _status = EXIT_SCREENSHOT_FAILED;
        }
        _screenshotDone = true;
    }
    // A frame that showed nothing new was not drawn: the window keeps the last one.
    if (!_renderer.Drew()) {
        ++_stillFrames;
        return Step::Unchanged;
    }
    _stillFrames = 0;
    const double presentStart = platform.Seconds();
    platform.Present();
    if (_knobs.frameStats) {
        _presentCpu += platform.Seconds() - presentStart;
        _presentTimes.push_back(platform.Seconds() - presentStart);
        ++_presented;
    }
    if (_knobs.startupStats && !_startupReported) {
        ReportStartup();
        _startupReported = true;
    }
    if (_framesSinceDrawn < 0) _framesSinceDrawn = 0;
    return Step::Drawn;
}

void WindowedRun::StartSound() {
    _soundStarted = true;
    // Sound is welcome but never required: without a device the game plays silently.
    std::string audioError;
    if (engine::AudioOutput* device = _platform->AudioDevice();
        !device || !_world.audio().SetOutput(device, audioError))
        Fail("no sound: " + (device ? audioError : _platform->AudioError()) + "; the game plays silently");
}

void WindowedRun::ReportStartup() const {
    const double now = SteadySeconds();
    const double window = _windowOpen - _runStart, renderer = _rendererReady - _windowOpen;
    const auto ms = [](double seconds, int decimals = 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, seconds * 1000.0);
        return std::string(text);
    };
    // Launch to the window is the start (content, scenes, first scene) and the
    // platform's opening; then the renderer's set-up and the first frame.
    const std::string line = "krovela: first frame presented " + ms(_platform->SecondsSinceLaunch()) +
                             " ms after process start (" + ms(_beforeWindow) +
                             " ms before the window: " + "content and scene; window " + ms(window) +
                             " ms, renderer set-up " + ms(renderer) + " ms, first frame " +
                             ms(now - _rendererReady) + " ms";
    std::fprintf(stderr, "%s)\n", line.c_str());
}

int WindowedRun::Finish() {
    if (!_options.screenshotPath.empty() && !_screenshotDone) {
        // Closed before the last scripted frame: the file would be missing or stale.
        Fail("the window closed before the screenshot frame; no screenshot written");
        _status = EXIT_SCREENSHOT_FAILED;
    }
    if (_knobs.frameStats && !_frameCpu.empty()) ReportFrames();
    return _status;
}

void WindowedRun::ReportFrames() const {
    std::vector<double> sorted = _frameCpu;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double v : sorted) sum += v;
    const auto& s = _renderer.LastStats();
    // From frame start to frame start: what the player sees as the frame rate.
    double longest = 0.0;
    int over20 = 0;
    for (double v : _intervals) {
        longest = std::max(longest, v);
        over20 += v > 0.020 ? 1 : 0;
    }
    std::fprintf(stderr,
                 "krovela: %zu frames, update+draw CPU ms: mean %.2f, median %.2f, p95 %.2f; last frame: %d "
                 "draw calls, %d meshes (%d culled), %d particles, %d interface quads; presenting: mean "
                 "%.2f ms, median %.2f ms; thread CPU ms: median %.2f; draw submission ms: median %.2f; %d "
                 "frames presented, "
                 "world scale %.2f; frame intervals ms: median %.2f, max %.2f, %d over 20\n",
                 sorted.size(), sum / double(sorted.size()) * 1000.0, sorted[sorted.size() / 2] * 1000.0,
                 sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)] * 1000.0, s.drawCalls,
                 s.meshes, s.culled, s.particles, s.canvasQuads,
                 _presented > 0 ? _presentCpu / double(_presented) * 1000.0 : 0.0,
                 Median(_presentTimes) * 1000.0, Median(_frameThread) * 1000.0, Median(_frameDraw) * 1000.0,
                 _presented, s.worldScale, Median(_intervals) * 1000.0, longest * 1000.0, over20);
}

}  // namespace app
