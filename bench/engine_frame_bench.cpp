// One headless frame of a busy scene: 2,000 active objects, 1,000 of them with an
// Update, 300 running tweens and 100 tasks waiting on the scheduler. Also counts
// heap allocations per steady-state frame (the frame path should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "support/CountingAllocator.h"

namespace {

using namespace engine;

class Drifter : public Component {
protected:
    void Update() override { transform().Translate({0.001f, 0.0f, 0.0f}); }
};

Task<> Waiter() {
    for (;;) co_await NextFrame();
}

struct Scene {
    World world;
    Scene() {
        Log::SetStderrEnabled(false);
        for (int i = 0; i < 2000; ++i) {
            GameObject* g = world.CreateObject("object");
            g->transform().SetPosition({static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)});
            if (i < 1000) g->AddComponent<Drifter>();
            if (i >= 1000 && i < 1300) {
                // Endless tweens: the steady state keeps them all running.
                Tweens::LocalMove(g->transform(), g->transform().LocalPosition() + glm::vec3(0, 1, 0), 1.0f)
                    ->SetLoops(-1, LoopType::Yoyo);
            }
        }
        for (int i = 0; i < 100; ++i) Waiter().Forget();
        for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);  // warm up: buffers reach their size
    }
};

void BM_Frame(benchmark::State& state) {
    const long long building = g_allocations.load();
    Scene scene;
    if (g_allocations.load() == building) {
        state.SkipWithError("the allocation counter counts nothing");
        return;
    }
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        scene.world.Frame(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["playing_tweens"] = Tweens::PlayingCount();
    state.counters["waiting_tasks"] = static_cast<double>(scene.world.scheduler.WaitingCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
