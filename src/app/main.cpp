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
#include "analytics/CurlPost.h"
#include "app/AnalyticsReportCommand.h"
#include "app/BalanceCommand.h"
#include "app/CommandLine.h"
#include "app/ContentCommands.h"
#include "app/GameStart.h"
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

#ifdef KROVELA_DEV_TOOLS
// The steps of a tour, or nothing once the fault is said.
std::optional<std::vector<TourScript::Step>> ReadTour(const std::string& path) {
    // A folder opens but reads as nothing, a pipe may never end: files only.
    std::error_code ec;
    const bool isFile = std::filesystem::is_regular_file(path, ec);
    std::ifstream file;
    if (isFile) file.open(path, std::ios::binary);
    if (!isFile || !file) {
        std::fprintf(stderr, "krovela: cannot read the script %s: %s\n", path.c_str(),
                     std::filesystem::exists(path, ec) ? "it is not a file" : "there is no such file");
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto steps = TourScript::Parse(text.str(), error);
    if (!steps) std::fprintf(stderr, "krovela: %s: %s\n", path.c_str(), error.c_str());
    return steps;
}
#endif

int RunGame(const CommandLine& cl) {
    if (!DataDirUsable(cl.dataDir)) return 2;
    AnalyticsServiceScope analytics;
    if (!cl.dataDir.empty()) engine::DataFolder::SetPath(cl.dataDir);
    // An unwritable default folder is said once, at start, rather than at the
    // first save; the game plays on without saving.
    engine::DataFolder::EnsureWritable();
    if (cl.seed) engine::Random::Seed(*cl.seed);

    const bool headless = cl.mode == CommandLine::Mode::Headless;
#ifdef KROVELA_DEV_TOOLS
    std::optional<std::vector<TourScript::Step>> tour;
    if (headless && !cl.script.empty()) {
        tour = ReadTour(cl.script);
        if (!tour) return 2;
    }
#else
    if (headless && !cl.script.empty()) {
        std::fprintf(stderr, "krovela: this build has no tour runner (it is built with the tests)\n");
        return 2;
    }
#endif
    app::StartOptions start;
    start.contentDir = cl.contentDir;
    start.scene = headless && cl.autoplay > 0 ? std::string(GlobalConstants::SCENE_BATTLE) : cl.scene;
    start.analyticsUrl = cl.analyticsUrl;
    start.analytics = CurlPost::Transport();
    start.quietPlay = headless && (cl.autoplay > 0 || !cl.script.empty());
#ifdef KROVELA_WITH_RENDER
    if (!headless) start.languages = app::PreferredLanguages();
#endif
    GameContent content;
    engine::World world;
    if (const std::string fault = app::StartGame(world, content, start); !fault.empty()) {
        std::fprintf(stderr, "krovela: %s\n", fault.c_str());
        return 2;
    }

    if (headless) {
        if (cl.autoplay > 0) return Autoplay::Run(world, cl.autoplay, std::cout);
#ifdef KROVELA_DEV_TOOLS
        if (tour) return TourScript::Run(world, *tour, std::cout);
#endif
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
    return app::RunWindowed(world, options);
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
