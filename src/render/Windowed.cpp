#include "render/Windowed.h"

#include <SDL.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "render/FrameRenderer.h"
#include "render/Screenshot.h"
#include "render/SdlHaptics.h"
#include "render/SdlPlatform.h"

namespace render {

namespace {

// A frame longer than this (a breakpoint, a dragged window) counts as this long,
// so that the game never jumps.
constexpr float MAX_FRAME_SECONDS = 0.1f;

void Fail(const std::string& message) {
    std::fprintf(stderr, "krovela: %s\n", message.c_str());
}

// CPU time this thread has used: unlike the wall clock it leaves out the time
// spent blocked (a software renderer's rasteriser threads, other programs).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds since this process started, from the kernel's record (10 ms steps);
// negative when that record cannot be read.
double SecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain numbers.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int index = 3; fields >> field; ++index)
        if (index == 22) {
            startTicks = std::strtoull(field.c_str(), nullptr, 10);
            break;
        }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(startTicks) / double(ticksPerSecond);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& text, float& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtof(t.c_str(), &end);
    return end && *end == '\0' && value == value;
}

bool ParseInt(const std::string& text, long& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtol(t.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

std::optional<std::vector<std::pair<glm::vec2, int>>> ParseTaps(const std::string& text, std::string& error) {
    std::vector<std::pair<glm::vec2, int>> taps;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        if (Trim(item).empty()) continue;
        size_t at = item.find('@');
        size_t comma = item.find(',');
        float x = 0, y = 0;
        long frame = 0;
        if (at == std::string::npos || comma == std::string::npos || comma > at ||
            !ParseNumber(item.substr(0, comma), x) ||
            !ParseNumber(item.substr(comma + 1, at - comma - 1), y) ||
            !ParseInt(item.substr(at + 1), frame)) {
            error = "a tap is written x,y@frame, not \"" + Trim(item) + "\"";
            return std::nullopt;
        }
        if (frame < 0 || frame > INT_MAX - 1 || x < 0 || y < 0) {
            error = "a tap needs a point and a frame that are not negative: \"" + Trim(item) + "\"";
            return std::nullopt;
        }
        taps.push_back({{x, y}, int(frame)});
    }
    return taps;
}

std::optional<glm::ivec2> ParseSize(const std::string& text, std::string& error) {
    size_t x = text.find_first_of("xX");
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) ||
        w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "a window size is written WxH with sides from 1 to 16384, not \"" + text + "\"";
        return std::nullopt;
    }
    return glm::ivec2(int(w), int(h));
}

bool SoftwareGlLikely() {
    return SdlPlatform::LikelySoftwareGl();
}

int RunWindowed(engine::World& world, const WindowOptions& options) {
#ifdef __GLIBC__
    // A software GL driver starts a thread per core, and the GL calls run on
    // one more; with a malloc arena each, what one thread frees the others
    // never reuse. A single arena keeps ~7 MB off the peak at no cost to the
    // frame. MALLOC_ARENA_MAX, when set, wins.
    if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 1);
#endif
    // KROVELA_STARTUP_STATS=1 reports the time from process start to the first presented frame.
    const bool startupStats = std::getenv("KROVELA_STARTUP_STATS") != nullptr;
    const double beforeWindow = startupStats ? SecondsSinceProcessStart() : 0.0;
    const auto steady = [] {
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    };
    const double runStart = steady();
    double windowOpen = 0.0, rendererReady = 0.0;
    SdlPlatform platform;
    SdlPlatform::Settings settings{options.width, options.height, options.fullscreen, options.title};
    // Smooth edges where a GPU makes them cheap; a software renderer draws without.
    if (const char* msaa = std::getenv("KROVELA_MSAA"))
        settings.multisamples = std::atoi(msaa);
    else if (SoftwareGlLikely())
        settings.multisamples = 0;
    if (!platform.Open(settings)) {
        Fail(platform.Error());
        return EXIT_NO_WINDOW;
    }
    windowOpen = steady();
    FrameRenderer renderer;
    std::string error;
    if (!renderer.Init(platform, platform.IsGles(), options.fontPath, error)) {
        Fail(error);
        return EXIT_NO_WINDOW;
    }
    rendererReady = steady();
    if (const char* shadows = std::getenv("KROVELA_SHADOWS"))
        renderer.Scene().shadows = std::string(shadows) != "0";
    world.SetPlatform(&platform);
    world.SetDrawer(&renderer);
    world.SetHaptics(std::make_unique<SdlHaptics>());
    // Whatever way this function ends, the world keeps no pointer to the window.
    struct Uninstall {
        engine::World& world;
        ~Uninstall() {
            world.SetDrawer(nullptr);
            world.SetPlatform(nullptr);
            world.SetHaptics(std::make_unique<engine::Haptics>());
        }
    } uninstall{world};
    platform.PumpEvents(world.input());

    // KROVELA_FRAME_STATS=1 reports the CPU time of update plus draw submission per frame.
    const bool stats = std::getenv("KROVELA_FRAME_STATS") != nullptr;
    std::vector<double> frameCpu, frameThread, frameDraw;
    double presentCpu = 0.0;
    int appliedVSync = INT_MIN;
    bool vsyncHonoured = false;
    double last = platform.Seconds();
    int status = EXIT_OK;
    bool screenshotDone = false;
    for (int frame = 0; options.frames < 0 || frame < options.frames;) {
        const double frameStart = platform.Seconds();
        if (options.beforeFrame) options.beforeFrame(world, frame);
        if (!platform.PumpEvents(world.input())) break;
        if (world.pacing.vSyncCount != appliedVSync) {
            appliedVSync = world.pacing.vSyncCount;
            vsyncHonoured = platform.SetVSync(appliedVSync) && appliedVSync > 0;
        }
        if (platform.IsMinimized()) {
            // Game time stands still while nobody can see the game.
            SDL_Delay(50);
            last = platform.Seconds();
            continue;
        }
        const glm::ivec2 size = platform.DrawableSize();
        for (const auto& [point, at] : options.taps) {
            glm::vec2 screen{point.x, float(size.y) - point.y};
            if (at == frame) world.input().PressPointer(screen);
            if (at + 1 == frame) world.input().ReleasePointer(screen);
        }
        const double now = platform.Seconds();
        float dt = options.fixedDeltaTime > 0.0f ? options.fixedDeltaTime
                                                 : std::clamp(float(now - last), 0.0f, MAX_FRAME_SECONDS);
        last = now;
        const double cpuStart = platform.Seconds();
        const double threadStart = stats ? ThreadSeconds() : 0.0;
        world.Frame(dt);
        if (stats) {
            frameCpu.push_back(platform.Seconds() - cpuStart);
            frameThread.push_back(ThreadSeconds() - threadStart);
            frameDraw.push_back(renderer.LastStats().drawSeconds);
        }
        ++frame;
        const bool lastFrame = options.frames >= 0 && frame >= options.frames;
        if (lastFrame && !options.screenshotPath.empty()) {
            glm::ivec2 drawn = renderer.LastSize();
            if (!Screenshot::Capture(drawn.x, drawn.y, options.screenshotPath, error)) {
                Fail(error);
                status = EXIT_SCREENSHOT_FAILED;
            }
            screenshotDone = true;
        }
        const double presentStart = platform.Seconds();
        platform.Present();
        if (stats) presentCpu += platform.Seconds() - presentStart;
        if (startupStats && frame == 1) {
            const double now = steady();
            const double total = SecondsSinceProcessStart();
            std::fprintf(
                stderr,
                "krovela: first frame presented %.0f ms after process start (%.0f ms before the window: "
                "content and scene; window %.0f ms, renderer set-up %.0f ms, first frame %.0f ms)\n",
                total * 1000.0, beforeWindow * 1000.0, (windowOpen - runStart) * 1000.0,
                (rendererReady - windowOpen) * 1000.0, (now - rendererReady) * 1000.0);
        }

        int target = world.pacing.targetFrameRate;
        if (target <= 0 && !vsyncHonoured) target = 60;
        if (target > 0 && !(vsyncHonoured && world.pacing.targetFrameRate <= 0)) {
            double wait = frameStart + 1.0 / double(target) - platform.Seconds();
            if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000.0));
        }
    }
    if (!options.screenshotPath.empty() && !screenshotDone) {
        // Closed before the last scripted frame: the file would be missing or stale.
        Fail("the window closed before the screenshot frame; no screenshot written");
        status = EXIT_SCREENSHOT_FAILED;
    }
    if (stats && !frameCpu.empty()) {
        std::vector<double> sorted = frameCpu;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double v : sorted) sum += v;
        const auto& s = renderer.LastStats();
        std::fprintf(
            stderr,
            "krovela: %zu frames, update+draw CPU ms: mean %.2f, median %.2f, p95 %.2f; last frame: %d draw "
            "calls, %d meshes (%d culled), %d particles, %d interface quads; presenting: mean %.2f ms; "
            "thread CPU ms: "
            "median %.2f; draw submission ms: median %.2f\n",
            sorted.size(), sum / double(sorted.size()) * 1000.0, sorted[sorted.size() / 2] * 1000.0,
            sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)] * 1000.0, s.drawCalls, s.meshes,
            s.culled, s.particles, s.canvasQuads, presentCpu / double(sorted.size()) * 1000.0,
            Median(frameThread) * 1000.0, Median(frameDraw) * 1000.0);
    }
    return status;
}

}  // namespace render
