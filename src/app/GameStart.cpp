/*
 * Takes a world from nothing loaded to its first scene. ReadGameContent fills the caller's content
 * and turns a failure into text; StartGame runs that step itself or accepts its earlier result,
 * then sets up the device's preferences, analytics, scenes and switches. Each later step leans on
 * the content, so a fault in it returns before anything else is touched.
 */
#include "app/GameStart.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "analytics/AnalyticsRecord.h"
#include "analytics/AnalyticsSetup.h"
#include "content/GameContent.h"
#include "core/Accessibility.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "core/Vibration.h"
#include "engine/Knobs.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/GlobalConstants.h"
#include "scenes/GameScenes.h"
#include "scenes/sound/GameSounds.h"

namespace app {

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

ReadContent ReadGameContent(GameContent& content, const StartOptions& options) {
    ReadContent read;
    const auto started = std::chrono::steady_clock::now();
    const std::string dir = options.contentDir.empty() ? GameScenes::DefaultContentDir() : options.contentDir;
    // When loading throws, the assignment never happens and content keeps what it held. Only
    // exceptions derived from std::exception become a fault; others pass to the caller.
    try {
        content = GameScenes::LoadContent(dir);
    } catch (const std::exception& e) {
        read.fault = std::string("the content is broken, the game cannot start: ") + e.what();
    }
    read.ms = MsSince(started);
    return read;
}

std::string StartGame(engine::World& world, GameContent& content, const StartOptions& options,
                      const ReadContent* read) {
    // A caller that passes read must pass the same content that read filled, as it is not loaded
    // again here. Otherwise own holds the result and outlives the pointer to it.
    const ReadContent own = read ? ReadContent{} : ReadGameContent(content, options);
    if (!read) read = &own;
    if (!read->fault.empty()) return read->fault;
    // The start's own time: the content's reading and what follows, not a wait
    // between them.
    const double contentMs = read->ms;
    // Content read in 40 ms, a wait of 500 and 60 ms from here report as 100 ms.
    const auto entered = std::chrono::steady_clock::now();
    // An empty optional leaves the earlier setting alone. This comes before Register, which
    // chooses the language.
    if (options.languages) Language::SetDevicePreferences(*options.languages);
    if (options.reducesMotion) Accessibility::SetDeviceReducesMotion(*options.reducesMotion);
    AnalyticsRecord::SetPlatform(options.platformName);
    AnalyticsSetup::Install(
        AnalyticsSetup::ChooseUrl(options.analyticsUrl, engine::Knobs::Get(AnalyticsSetup::URL_VARIABLE),
                                  content.Config.AnalyticsUrl()),
        options.analytics);
    const auto registering = std::chrono::steady_clock::now();
    GameScenes::Register(world, content);
    const double registerMs = MsSince(registering);
    const std::string scene = options.scene.empty() ? std::string(GlobalConstants::SCENE_MAP) : options.scene;
    // Names can be looked up only after Register.
    if (!world.HasScene(scene)) {
        std::string known;
        for (const std::string& name : world.SceneNames()) known += (known.empty() ? "" : ", ") + name;
        return "unknown scene \"" + scene + "\" (" + known + ")";
    }
    // Set after the last early return, so a failed start leaves the log level unchanged.
    if (options.quietPlay) engine::Log::SetStderrMinimum(engine::LogLevel::Warning);
    const auto loading = std::chrono::steady_clock::now();
    world.LoadSceneNow(scene);
    // The switches touch only the saved settings, which the first frame reads.
    Vibration::Initialize();
    Sound::Initialize();
    if (engine::Knobs::Get("KROVELA_STARTUP_STATS"))
        std::fprintf(
            stderr,
            "krovela: started in %.1f ms: content %.1f ms, scenes registered %.1f ms (%zu sounds, made as "
            "they are needed), first scene %.1f ms\n",
            contentMs + MsSince(entered), contentMs, registerMs, GameSounds::Recipes().size(),
            MsSince(loading));
    return "";
}

}  // namespace app
