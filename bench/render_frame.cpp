// CPU cost of the presentation side that headless runs pay too: building the
// procedural models and one frame of the showcase scene (every model, effect and
// interface element animating). The GPU submission part of a frame is measured
// by the windowed build itself (KROVELA_FRAME_STATS=1, see render_notes.md).
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "look/ModelLibrary.h"
#include "scenes/ModelShowcase.h"

static void BM_AttachSoldier(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        engine::GameObject* root = world.CreateObject("Unit");
        benchmark::DoNotOptimize(ModelLibrary::Attach("Warrior", *root));
        world.DestroyImmediate(root);
    }
}
BENCHMARK(BM_AttachSoldier);

static void BM_ShowcaseFrameUpdate(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    ModelShowcase::Register(world);
    world.LoadSceneNow(ModelShowcase::SCENE);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["objects"] = double(world.Objects().size());
}
BENCHMARK(BM_ShowcaseFrameUpdate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
