#include "app/Windowed.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/FramePacer.h"
#include "app/WindowedRun.h"
#include "engine/World.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/Gl.h"
#include "render/RenderSettings.h"

namespace app {

namespace {

void Fail(const std::string& message) {
    std::fprintf(stderr, "krovela: %s\n", message.c_str());
}

// The scheduler wakes a sleeper a little late: a very short wait is not worth it.
constexpr double LONGEST_DESKTOP_REST_SECONDS = 0.5;

void Sleep(double seconds) {
    if (seconds > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.0002));
}

// The window as this renderer wants it: smooth edges where a GPU draws them
// cheaply, and a depth buffer only where the world is drawn straight into the
// window (elsewhere it is drawn off-screen and scaled up). A desktop-sized full
// screen keeps one: its size is not known before it opens.
platform::SdlPlatform::Settings WindowFor(const WindowOptions& options, const WindowKnobs& knobs,
                                          bool softwareRenderer) {
    platform::SdlPlatform::Settings settings{options.width, options.height, options.fullscreen,
                                             options.title};
    settings.multisamples = knobs.multisamples ? *knobs.multisamples : softwareRenderer ? 0 : 4;
    std::string ignored;  // the renderer reports what it cannot use
    render::RenderSettings cost = render::RenderSettings::FromEnvironment(ignored);
    cost.softwareRasteriser = softwareRenderer;
    settings.depthBuffer = knobs.windowDepth ? *knobs.windowDepth
                           : options.fullscreen
                               ? true
                               : render::WorldDrawnIntoWindow({options.width, options.height}, cost);
    return settings;
}

bool SameWindow(const platform::SdlPlatform::Settings& a, const platform::SdlPlatform::Settings& b) {
    return a.multisamples == b.multisamples && a.depthBuffer == b.depthBuffer;
}

}  // namespace

std::vector<std::string> PreferredLanguages() {
    return platform::SdlPlatform::PreferredLanguages();
}

int RunWindowed(engine::World& world, const WindowOptions& options) {
    const WindowKnobs knobs = WindowKnobs::FromEnvironment();
    platform::SdlPlatform platform;
    WindowedRun run(world, options, knobs);
    // Which renderer draws is known only once a context exists: the window opens
    // out of sight as a software renderer would want it, and a GPU's renderer gets
    // its window made again to its own wants.
    platform::SdlPlatform::Settings settings = WindowFor(options, knobs, true);
    settings.hidden = true;
    render::GlVersion gl;
    std::string contextError;
    bool opened = platform.Open(settings) && render::UsableGlContext(gl, contextError);
    if (opened) {
        platform::SdlPlatform::Settings wanted =
            WindowFor(options, knobs, render::IsSoftwareRenderer(render::RendererName()));
        if (!SameWindow(wanted, settings)) {
            platform.Close();
            opened = platform.Open(wanted) && render::UsableGlContext(gl, contextError);
        } else {
            platform.Show();
        }
    }
    if (!opened) {
        Fail(contextError.empty() ? platform.Error() : contextError);
        return EXIT_NO_WINDOW;
    }
    std::string error;
    if (!run.Start(platform, gl.es, std::make_unique<platform::SdlHaptics>(), error)) {
        Fail(error);
        return EXIT_NO_WINDOW;
    }
    FramePacer pacer;
    while (!run.Done()) {
        const WindowedRun::Step step = run.Frame();
        if (step == WindowedRun::Step::Closed) break;
        if (step == WindowedRun::Step::Idle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        // Nothing wanted for a while (a still screen, or only a slow loop moving):
        // wait for input or the world's next work instead of running frames. A
        // wait that never ends is cut short so that the window's own needs are
        // looked at now and then.
        if (const double rest = run.RestFor(); rest > 0.0) {
            run.Resting();
            platform.WaitForEvent(std::min(rest, LONGEST_DESKTOP_REST_SECONDS));
            continue;
        }
        FramePacer::Frame frame;
        frame.start = run.FrameStart();
        frame.now = platform.Seconds();
        frame.presented = step == WindowedRun::Step::Drawn;
        frame.refreshRate = platform.RefreshRate();
        frame.vSyncCount = world.pacing.vSyncCount;
        frame.targetFrameRate = world.pacing.targetFrameRate;
        frame.vsyncHonoured = run.VSyncHonoured();
        Sleep(pacer.WaitAfter(frame));
    }
    return run.Finish();
}

}  // namespace app
