#include "app/Windowed.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/WindowedRun.h"
#include "engine/DataFolder.h"
#include "engine/World.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/FontAtlas.h"
#include "render/Gl.h"
#include "render/RenderSettings.h"

namespace app {

namespace {

// Beside the saves: the glyphs' distance fields, kept between launches.
constexpr const char* GLYPH_FIELDS_FILE = "glyph-fields.bin";

void Fail(const std::string& message) {
    std::fprintf(stderr, "krovela: %s\n", message.c_str());
}

// Waits out the rest of the frame's budget: the game's target frame rate, or
// 60 per second (a frame every vSyncCount refreshes of a 60 Hz display) when it
// sets none. The time already spent is measured, swap included, and only the
// rest is slept: where vertical sync holds the swap back to the display's
// refresh, nothing is left to sleep; where the swap returns at once (no sync,
// a virtual display, a driver that ignores it), the sleep keeps the pace.
void WaitForNextFrame(const engine::World& world, const WindowedRun& run,
                      const platform::SdlPlatform& platform) {
    int target = world.pacing.targetFrameRate;
    if (target <= 0) target = 60 / std::clamp(world.pacing.vSyncCount, 1, 4);
    const double wait = run.FrameStart() + 1.0 / double(target) - platform.Seconds();
    // The scheduler wakes a sleeper a little late: a very short wait is not worth it.
    if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.0002));
}

}  // namespace

bool SoftwareGlLikely() {
    return platform::SdlPlatform::LikelySoftwareGl();
}

std::vector<std::string> PreferredLanguages() {
    return platform::SdlPlatform::PreferredLanguages();
}

void PrepareWindowedProcess() {
#ifdef __GLIBC__
    // A software GL driver starts a thread per core, and the GL calls run on
    // one more; with a malloc arena each, what one thread frees the others
    // never reuse. A single arena keeps ~7 MB off the peak at no cost to the
    // frame. MALLOC_ARENA_MAX, when set, wins. Before any thread starts: an
    // arena made by an early thread would be handed on to the driver's.
    if (!WindowKnobs::FromEnvironment().mallocArenasChosen) mallopt(M_ARENA_MAX, 1);
#endif
}

int RunWindowed(engine::World& world, const WindowOptions& options, const WorldBuilder& build) {
    const WindowKnobs knobs = WindowKnobs::FromEnvironment();
    PrepareWindowedProcess();
    platform::SdlPlatform platform;
    WindowedRun run(world, options, knobs);
    platform::SdlPlatform::Settings settings{options.width, options.height, options.fullscreen,
                                             options.title};
    // Smooth edges where a GPU makes them cheap; a software renderer draws without.
    if (knobs.multisamples)
        settings.multisamples = *knobs.multisamples;
    else if (SoftwareGlLikely())
        settings.multisamples = 0;
    // The window gets a depth buffer only if the world will be drawn into it. A
    // desktop-sized full screen is not known yet and keeps one; should the guess
    // be wrong, the renderer draws the world off-screen at full size instead.
    if (knobs.windowDepth) {
        settings.depthBuffer = *knobs.windowDepth;
    } else if (!options.fullscreen) {
        std::string ignored;  // the renderer reports what it cannot use
        render::RenderSettings cost = render::RenderSettings::FromEnvironment(ignored);
        cost.softwareRasteriser = SoftwareGlLikely();
        settings.depthBuffer = render::WorldDrawnIntoWindow({options.width, options.height}, cost);
    }

    // The world's build beside the window. Declared after what it writes, so that
    // leaving early by any path still joins it before those go.
    int built = EXIT_OK;
    double buildSeconds = 0.0;
    auto buildWorld = [&] {
        const auto started = std::chrono::steady_clock::now();
        built = build();
        buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    std::jthread builder;
    // No thread of the game's runs during SDL's video start: besides the locale,
    // it forks (D-Bus starting a session bus), and a child forked while another
    // thread holds an allocator's lock may never get as far as its exec. The one
    // exception is StartVideo's own, after that fork: Mesa's software rasteriser
    // mapped beside the video start, the longest step the window would wait for.
    const bool videoStarted = platform.StartVideo(knobs.glDriverAhead && SoftwareGlLikely());
    if (build && videoStarted) builder = std::jthread(buildWorld);
    // The interface's glyphs are made while the window opens (the first frame
    // would otherwise make the screen's few dozen one by one), once per font
    // file: later launches read them from the data folder.
    if (videoStarted && knobs.glyphsAhead)
        render::FontAtlas::StartBaking(options.fontPath,
                                       (engine::DataFolder::Path() / GLYPH_FIELDS_FILE).string());
    render::GlVersion gl;
    std::string contextError;
    const bool opened = videoStarted && platform.Open(settings) && render::UsableGlContext(gl, contextError);
    // The device's haptics (~1 ms to look for) and the renderer's set-up need the
    // window but not the world: they hide the build too.
    std::unique_ptr<platform::SdlHaptics> haptics =
        opened ? std::make_unique<platform::SdlHaptics>() : nullptr;
    std::string error;
    const bool started = opened && run.StartRenderer(platform, gl.es, error);
    if (builder.joinable())
        builder.join();
    else if (build)
        buildWorld();  // no video, no window: the world's fault is still the one to say
    if (built != EXIT_OK) return built;
    if (!opened) {
        Fail(contextError.empty() ? platform.Error() : contextError);
        return EXIT_NO_WINDOW;
    }
    if (!started) {
        Fail(error);
        return EXIT_NO_WINDOW;
    }
    run.Install(std::move(haptics), build ? std::optional<double>(buildSeconds) : std::optional<double>(),
                platform.GlDriverAheadSeconds());
    while (!run.Done()) {
        switch (run.Frame()) {
            case WindowedRun::Step::Drawn:
            case WindowedRun::Step::Unchanged:
                WaitForNextFrame(world, run, platform);
                break;
            case WindowedRun::Step::Idle:
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                break;
            case WindowedRun::Step::Closed:
                break;
        }
    }
    return run.Finish();
}

}  // namespace app
