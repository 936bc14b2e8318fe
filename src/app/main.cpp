// Krovela: command line, content loading and the frame loop driver.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSetup.h"
#include "app/AnalyticsReportCommand.h"
#include "app/BalanceCommand.h"
#include "app/CommandLine.h"
#include "app/ContentCommands.h"
#include "content/ContentError.h"
#include "content/GameContent.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "core/Vibration.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/GlobalConstants.h"
#include "scenes/Autoplay.h"
#include "scenes/GameScenes.h"
#include "scenes/sound/GameSounds.h"
#ifdef KROVELA_DEV_TOOLS
#include "scenes/testing/TourScript.h"
#endif
#ifdef KROVELA_WITH_RENDER
#include "app/Windowed.h"
#include "render/Screenshot.h"
#endif

namespace {

// The sound effects are made from their recipes once, before the first scene,
// on threads that work while the content is read.
// KROVELA_STARTUP_STATS=1 reports what they cost and how long the game waited.
class SoundMaker {
public:
    SoundMaker() : _start(std::chrono::steady_clock::now()), _thread(GameSounds::StartMaking()) {}
    ~SoundMaker() { Finish(); }
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    void Finish() {
        if (!_thread.joinable()) return;
        const auto waitStart = std::chrono::steady_clock::now();
        _thread.join();
        if (!std::getenv("KROVELA_STARTUP_STATS")) return;
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr,
                     "krovela: %zu sounds made in %.2f ms, %.2f ms of it waited for (%.0f kB of samples)\n",
                     GameSounds::Clips().size(), Ms(now - _start), Ms(now - waitStart),
                     double(GameSounds::ClipBytes()) / 1000.0);
    }

private:
    static double Ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    std::chrono::steady_clock::time_point _start;
    std::thread _thread;
};

// The analytics service goes before the process does: its exit flush is bounded,
// and its thread must not outlive main.
struct AnalyticsServiceScope {
    ~AnalyticsServiceScope() { AnalyticsService::SetCurrent(nullptr); }
};

// A folder the player named that cannot keep what is won would lose a session's
// progress behind a warning: it is refused before anything starts.
bool DataDirUsable(const std::string& dataDir) {
    if (dataDir.empty()) return true;
    const std::string why = engine::DataFolder::WhyCannotHold(dataDir);
    if (why.empty()) return true;
    std::fprintf(stderr, "krovela: --data-dir %s cannot hold progress: %s\n", dataDir.c_str(), why.c_str());
    return false;
}

int RunGame(const CommandLine& cl) {
    if (!DataDirUsable(cl.dataDir)) return 2;
    AnalyticsServiceScope analytics;
#ifdef KROVELA_WITH_RENDER
    if (cl.mode != CommandLine::Mode::Headless) app::PrepareWindowedProcess();
#endif
    // The sound effects are made while the content is read: from launch in a
    // headless run; a window starts them with the world's build, once SDL's
    // video has started (nothing of the game's may run beside that).
    std::optional<SoundMaker> sounds;
    if (cl.mode == CommandLine::Mode::Headless) sounds.emplace();
    if (!cl.dataDir.empty()) engine::DataFolder::SetPath(cl.dataDir);
    // An unwritable default folder is said once, at start, rather than at the
    // first save; the game plays on without saving.
    engine::DataFolder::EnsureWritable();
    if (cl.seed) engine::Random::Seed(*cl.seed);

    std::string contentDir = cl.contentDir.empty() ? GameScenes::DefaultContentDir() : cl.contentDir;
    GameContent content;
    engine::World world;
    std::string scene = cl.scene.empty() ? std::string(GlobalConstants::SCENE_MAP) : cl.scene;
    // The content read and the scenes registered: 0, or the exit status once the
    // fault is said. A window runs this beside its opening, on a thread of its own.
    auto prepareWorld = [&]() -> int {
        try {
            content = GameScenes::LoadContent(contentDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "krovela: the content is broken, the game cannot start: %s\n", e.what());
            return 2;
        }
        sounds->Finish();
        AnalyticsSetup::Install(AnalyticsSetup::ChooseUrl(
            cl.analyticsUrl, std::getenv(AnalyticsSetup::URL_VARIABLE), content.Config.AnalyticsUrl()));
        GameScenes::Register(world, content);
        if (!world.HasScene(scene)) {
            std::string known;
            for (const std::string& name : world.SceneNames()) known += (known.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "krovela: unknown scene \"%s\" (%s)\n", scene.c_str(), known.c_str());
            return 2;
        }
        return 0;
    };

    if (cl.mode == CommandLine::Mode::Headless) {
        if (const int status = prepareWorld(); status != 0) return status;
        if (cl.autoplay > 0) {
            engine::Log::SetStderrMinimum(engine::LogLevel::Warning);
            world.LoadSceneNow(GlobalConstants::SCENE_BATTLE);
            Vibration::Initialize();
            Sound::Initialize();
            return Autoplay::Run(world, cl.autoplay, std::cout);
        }
        if (!cl.script.empty()) {
#ifdef KROVELA_DEV_TOOLS
            // A folder opens but reads as nothing, a pipe may never end: files only.
            std::error_code ec;
            const bool isFile = std::filesystem::is_regular_file(cl.script, ec);
            std::ifstream file;
            if (isFile) file.open(cl.script, std::ios::binary);
            if (!isFile || !file) {
                std::fprintf(
                    stderr, "krovela: cannot read the script %s: %s\n", cl.script.c_str(),
                    std::filesystem::exists(cl.script, ec) ? "it is not a file" : "there is no such file");
                return 2;
            }
            std::stringstream text;
            text << file.rdbuf();
            std::string error;
            auto steps = TourScript::Parse(text.str(), error);
            if (!steps) {
                std::fprintf(stderr, "krovela: %s: %s\n", cl.script.c_str(), error.c_str());
                return 2;
            }
            engine::Log::SetStderrMinimum(engine::LogLevel::Warning);
            world.LoadSceneNow(scene);
            Vibration::Initialize();
            Sound::Initialize();
            return TourScript::Run(world, *steps, std::cout);
#else
            std::fprintf(stderr, "krovela: this build has no tour runner (it is built with the tests)\n");
            return 2;
#endif
        }
        world.LoadSceneNow(scene);
        Vibration::Initialize();
        Sound::Initialize();
        int frames = cl.frames < 0 ? 60 : cl.frames;
        for (int i = 0; i < frames; ++i) world.Frame(Autoplay::FRAME_TIME);
        std::cout << "ran " << frames << " frames of " << world.ActiveSceneName() << "\n";
        return 0;
    }

#ifdef KROVELA_WITH_RENDER
    app::WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.fullscreen = cl.fullscreen;
    options.frames = cl.frames;
    options.screenshotPath = cl.screenshot;
    if (const std::string why = render::Screenshot::WhyNotATarget(cl.screenshot);
        !cl.screenshot.empty() && !why.empty()) {
        std::fprintf(stderr, "krovela: --screenshot %s: %s\n", cl.screenshot.c_str(), why.c_str());
        return 2;
    }
    if (!cl.taps.empty()) {
        std::string error;
        auto taps = app::ParseTaps(cl.taps, error);
        if (!taps) {
            std::fprintf(stderr, "krovela: --taps: %s\n", error.c_str());
            return 2;
        }
        options.taps = *taps;
    }
    // Scripted runs (screenshots, taps) step fixed frames so that they show the same thing every time.
    if (!cl.screenshot.empty() || !cl.taps.empty() || cl.frames >= 0) options.fixedDeltaTime = 1.0f / 60.0f;
    // Built while the window opens. The sound and vibration switches are read
    // here too: they touch only the saved settings, which nothing else reads
    // until the world's first frame.
    // Asked here, before SDL's video starts (nothing may read the environment beside it).
    Language::SetDevicePreferences(app::PreferredLanguages());
    return app::RunWindowed(world, options, [&] {
        sounds.emplace();
        if (const int status = prepareWorld(); status != 0) return status;
        world.LoadSceneNow(scene);
        Vibration::Initialize();
        Sound::Initialize();
        return 0;
    });
#else
    std::fprintf(stderr, "krovela: this build has no window; use --headless\n");
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) then fails with EFBIG, which the
    // stores and the spool handle like a full disk, instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::Parse(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "krovela: %s (krovela --help shows the usage)\n", cl.error.c_str());
        return 2;
    }
    switch (cl.mode) {
        case CommandLine::Mode::Help:
            std::fputs(CommandLine::Usage().c_str(), stdout);
            return 0;
        case CommandLine::Mode::ContentCheck:
            return RunContentCheck(cl.contentDir.empty() ? GameScenes::DefaultContentDir() : cl.contentDir);
        case CommandLine::Mode::Balance: {
            if (!DataDirUsable(cl.dataDir)) return 2;
            Balance::Options options;
            options.seeds = cl.seeds;
            options.levels = cl.levels;
            options.speed = cl.speed;
            return RunBalance(cl.contentDir.empty() ? GameScenes::DefaultContentDir() : cl.contentDir,
                              options, cl.jobs, cl.dataDir);
        }
        case CommandLine::Mode::AnalyticsReport:
            return RunAnalyticsReport(cl.clickhouseUrl);
        case CommandLine::Mode::LevelShow:
            return RunLevelShow(GameScenes::DefaultContentDir(), cl.levelIndex, cl.dataDir);
        default:
            return RunGame(cl);
    }
}
