// A headless battle of a 4 x 4, five-stage level played by the bot: how many times
// faster than real time it runs, and what one frame of it costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "battle/BattleBot.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "content/GameContent.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "scenes/Autoplay.h"
#include "scenes/GameScenes.h"

namespace {

// Level 16 of the shipped content is 4 x 4 with five stages; a seasoned squad plays it.
constexpr int LEVEL_INDEX = 15;
constexpr const char* SQUAD =
    "{\"list\":[{\"UnitType\":1,\"Count\":14,\"Upgrade\":5},{\"UnitType\":2,\"Count\":14,\"Upgrade\":5},"
    "{\"UnitType\":3,\"Count\":14,\"Upgrade\":5},{\"UnitType\":4,\"Count\":14,\"Upgrade\":5}]}";

// The world is declared last so it is destroyed first, while the content it was registered with
// still exists. The content is loaded once and serves every battle.
struct BattleSetup {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "krovela-battle-bench";
    GameContent content;
    std::unique_ptr<engine::World> world;

    BattleSetup() {
        engine::Log::SetStderrEnabled(false);
        // The folder's name is fixed, so whatever an earlier run stored there is wiped before the
        // path is set.
        std::filesystem::remove_all(dataDir);
        engine::DataFolder::SetPath(dataDir);
        content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    }
    void Start(std::uint64_t seed) {
        // Dropping the old world first keeps two from existing at once; assigning the new one
        // alone would build it while the old still lived. Level, squad and seed are then in place
        // before the scene loads.
        world.reset();
        engine::Preferences::Reset();
        engine::Preferences::SetInt("Level", LEVEL_INDEX);
        engine::Preferences::SetString("Squad", SQUAD);
        engine::Random::Seed(seed);
        world = std::make_unique<engine::World>();
        GameScenes::Register(*world, content);
        world->LoadSceneNow("Battle");
    }
};

void BM_BattleAgainstRealTime(benchmark::State& state) {
    BattleSetup setup;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    std::uint64_t seed = 1;
    int won = 0, played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.Start(seed++);
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        Autoplay::Result r = Autoplay::PlayOne(*setup.world);
        // Timed by its own clock around PlayOne alone, so the ratio below leaves out the setup.
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += r.gameSeconds;
        won += r.victory ? 1 : 0;
        ++played;
        benchmark::DoNotOptimize(r);
    }
    // Totals are divided, not per-battle ratios averaged: 900 game seconds played in 3 wall
    // seconds would give 300.
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_battle"] = gameSeconds / played;
    state.counters["victories"] = won;
}
// The fixed count makes every run play the same seeds, 1 to 10, so victories is out of 10.
BENCHMARK(BM_BattleAgainstRealTime)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of that battle, the bot tapping whenever a turn can start.
void BM_BattleFrame(benchmark::State& state) {
    BattleSetup setup;
    StageController* stage = nullptr;
    PlayerField* field = nullptr;
    TutorialController* tutorial = nullptr;
    GameManager* manager = nullptr;
    // Start destroys the old world and the objects found in it, so all four pointers must be
    // looked up again after each restart. The seed is the same each time.
    auto restart = [&] {
        setup.Start(7);
        setup.world->Frame(Autoplay::FRAME_TIME);
        stage = setup.world->FindObjectOfType<StageController>();
        field = setup.world->FindObjectOfType<PlayerField>();
        tutorial = setup.world->FindObjectOfType<TutorialController>();
        manager = setup.world->FindObjectOfType<GameManager>();
    };
    restart();
    bool pressed = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (manager->IsGameOver()) restart();
        engine::World& w = *setup.world;
        // A tap spans two iterations: one presses before its frame, the next releases at the same
        // position before its own, so the world runs a frame with the pointer down. The bot is not
        // asked while a press is pending.
        if (pressed) {
            w.input().ReleasePointer(w.input().PointerPosition());
            pressed = false;
        } else if (BattleBot bot(*stage, *field, tutorial); bot.CanTap()) {
            // With no cell to choose nothing is pressed, and the frame is still measured.
            if (FieldCell* cell = bot.ChooseCell()) {
                glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(cell->TapPoint());
                w.input().PressPointer(glm::vec2(p));
                pressed = true;
            }
        }
        // Only the frame is timed; restarting, choosing a cell and posting the input happen while
        // the clock is paused.
        state.ResumeTiming();
        w.Frame(Autoplay::FRAME_TIME);
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
