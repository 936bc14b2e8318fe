#include "render/Windowed.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <memory>
#include <string>

#include "engine/World.h"
#include "render/SdlHaptics.h"
#include "render/SdlPlatform.h"
#include "render/WindowedRun.h"

namespace render {

namespace {

void Fail(const std::string& message) {
    std::fprintf(stderr, "krovela: %s\n", message.c_str());
}

// Waits out the rest of the frame the game's pacing asks for: its target frame
// rate, or 60 per second when nothing else (vertical sync) holds the loop back.
void WaitForNextFrame(const engine::World& world, const WindowedRun& run, const SdlPlatform& platform) {
    const bool vsync = run.VSyncHonoured();
    int target = world.pacing.targetFrameRate;
    if (target <= 0 && !vsync) target = 60;
    if (target > 0 && !(vsync && world.pacing.targetFrameRate <= 0)) {
        double wait = run.FrameStart() + 1.0 / double(target) - platform.Seconds();
        if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000.0));
    }
}

}  // namespace

bool SoftwareGlLikely() {
    return SdlPlatform::LikelySoftwareGl();
}

int RunWindowed(engine::World& world, const WindowOptions& options) {
    const WindowKnobs knobs = WindowKnobs::FromEnvironment();
#ifdef __GLIBC__
    // A software GL driver starts a thread per core, and the GL calls run on
    // one more; with a malloc arena each, what one thread frees the others
    // never reuse. A single arena keeps ~7 MB off the peak at no cost to the
    // frame. MALLOC_ARENA_MAX, when set, wins.
    if (!knobs.mallocArenasChosen) mallopt(M_ARENA_MAX, 1);
#endif
    SdlPlatform platform;
    WindowedRun run(world, options, knobs);
    SdlPlatform::Settings settings{options.width, options.height, options.fullscreen, options.title};
    // Smooth edges where a GPU makes them cheap; a software renderer draws without.
    if (knobs.multisamples)
        settings.multisamples = *knobs.multisamples;
    else if (SoftwareGlLikely())
        settings.multisamples = 0;
    if (!platform.Open(settings)) {
        Fail(platform.Error());
        return EXIT_NO_WINDOW;
    }
    std::string error;
    if (!run.Start(platform, platform.IsGles(), std::make_unique<SdlHaptics>(), error)) {
        Fail(error);
        return EXIT_NO_WINDOW;
    }
    while (!run.Done()) {
        switch (run.Frame()) {
            case WindowedRun::Step::Drawn:
                WaitForNextFrame(world, run, platform);
                break;
            case WindowedRun::Step::Idle:
                SDL_Delay(50);
                break;
            case WindowedRun::Step::Closed:
                break;
        }
    }
    return run.Finish();
}

}  // namespace render
