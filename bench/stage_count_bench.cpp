// What a level's length costs: one authored stage repeated 1, 2, 5, 10, 20 and 40
// times. Every stage's formation is built when the battle starts; a frame should
// cost what the stage being fought costs, and the whole battle should grow with
// the stages in a straight line.
// Each in CPU time of the benchmark's thread.
//   start_ms        loading the battle scene and its first frame
//   stage1_frame_us a frame of the first stage, the squad standing (idle motion)
//   battle_ms       the whole battle played by the bot, and per stage fought
//                   (per_stage_ms: those cleared and the one lost)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/LevelSettings.h"
#include "scenes/Autoplay.h"
#include "scenes/GameScenes.h"

namespace {

// Level 16 of the shipped content (4 x 4); its first stage is repeated.
constexpr int LEVEL_INDEX = 15;
// Strong enough to clear forty stages.
constexpr const char* SQUAD =
    "{\"list\":[{\"UnitType\":1,\"Count\":40,\"Upgrade\":9},{\"UnitType\":2,\"Count\":40,\"Upgrade\":9},"
    "{\"UnitType\":3,\"Count\":40,\"Upgrade\":9},{\"UnitType\":4,\"Count\":40,\"Upgrade\":9}]}";
constexpr int STAGE1_FRAMES = 300;

// This thread's CPU seconds: the figures hold on a machine shared with other work.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Seconds(double since) {
    return CpuSeconds() - since;
}

// The shipped content on a fresh data folder, with the measured level made of
// `stages` copies of its first stage.
GameContent LevelOfStages(int stages) {
    engine::Log::SetStderrEnabled(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "krovela-stage-count-bench";
    std::filesystem::remove_all(dataDir);
    engine::DataFolder::SetPath(dataDir);
    GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    auto& list = content.LevelRecords.at(LEVEL_INDEX)->Stages();
    const auto first = list.front();
    list.assign(size_t(stages), first);
    return content;
}

void BM_StageCount(benchmark::State& state) {
    const int stages = int(state.range(0));
    GameContent content = LevelOfStages(stages);

    double start = 0.0, frame = 0.0, battle = 0.0;
    int runs = 0, cleared = 0, stagesCleared = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::Preferences::Reset();
        engine::Preferences::SetInt("Level", LEVEL_INDEX);
        engine::Preferences::SetString("Squad", SQUAD);
        engine::Random::Seed(seed++);
        auto world = std::make_unique<engine::World>();
        GameScenes::Register(*world, content);
        double t = CpuSeconds();
        world->LoadSceneNow("Battle");
        world->Frame(Autoplay::FRAME_TIME);
        start += Seconds(t);
        t = CpuSeconds();
        for (int i = 0; i < STAGE1_FRAMES; ++i) world->Frame(Autoplay::FRAME_TIME);
        frame += Seconds(t) / STAGE1_FRAMES;
        t = CpuSeconds();
        const Autoplay::Result r = Autoplay::PlayOne(*world, 4000.0);
        battle += Seconds(t);
        cleared += r.victory ? 1 : 0;
        stagesCleared += r.stagesCleared;
        ++runs;
        world.reset();
    }
    state.counters["start_ms"] = start / runs * 1e3;
    state.counters["stage1_frame_us"] = frame / runs * 1e6;
    state.counters["battle_ms"] = battle / runs * 1e3;
    // Per stage fought: a squad that falls short of the last stages fought fewer.
    state.counters["per_stage_ms"] = battle / std::max(1, stagesCleared + runs - cleared) * 1e3;
    state.counters["victories"] = cleared;
}
BENCHMARK(BM_StageCount)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One frame of the first stage alone, timed by the library (and easy to profile).
void BM_StageOneFrame(benchmark::State& state) {
    const int stages = int(state.range(0));
    GameContent content = LevelOfStages(stages);
    engine::Preferences::Reset();
    engine::Preferences::SetInt("Level", LEVEL_INDEX);
    engine::Preferences::SetString("Squad", SQUAD);
    engine::Random::Seed(1);
    auto world = std::make_unique<engine::World>();
    GameScenes::Register(*world, content);
    world->LoadSceneNow("Battle");
    // Past the start's own frames: the squad stands in the first stage.
    for (int i = 0; i < 60; ++i) world->Frame(Autoplay::FRAME_TIME);
    for (auto _ : state) world->Frame(Autoplay::FRAME_TIME);
    world.reset();
}
BENCHMARK(BM_StageOneFrame)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
