// Physics queries at the sizes the game uses them: a tap's ray cast over a battle
// of about 300 cell boxes, the car's move over a map floor among 40 obstacles,
// and a fixed step with the car and a mission marker's trigger. Also counts heap
// allocations per move and per fixed step (both should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "support/CountingAllocator.h"

using namespace engine;

namespace {

// Makes 6 fields of 7 x 7 cells, 294 boxes. Fields start 9 apart in z and are 7 rows deep, so they
// never overlap. Only the first field's 49 cells are on layer 8, the one the tap asks for.
void BuildCells(World& world) {
    for (int f = 0; f < 6; ++f)
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) {
                GameObject* g = world.CreateObject("cell");
                g->transform().SetPosition({static_cast<float>(x), 0, static_cast<float>(f * 9 + y)});
                g->SetLayer(f == 0 ? 8 : 9);
                g->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
            }
}

// Returns the car's controller; the world owns everything built here.
CharacterController* BuildMap(World& world) {
    GameObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so its top lies at y = 0.
    floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
    // Eight columns and five rows, 12 apart: i = 39 is column 7, row 4, at x = 44, z = 18.
    for (int i = 0; i < 40; ++i) {
        GameObject* g = world.CreateObject("house");
        g->transform().SetPosition(
            {static_cast<float>(i % 8) * 12 - 40, 1, static_cast<float>(i / 8) * 12 - 30});
        g->AddComponent<BoxCollider>()->size = {4, 2, 4};
    }
    GameObject* marker = world.CreateObject("marker");
    marker->transform().SetPosition({3, 0.5f, 3});
    auto* zone = marker->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    // Spans 1.5 to 4.5 in x and z, so the car, starting at the origin, is outside it.
    zone->size = {3, 1, 3};
    GameObject* car = world.CreateObject("car");
    car->transform().SetPosition({0, 0.6f, 0});
    auto* mover = car->AddComponent<CharacterController>();
    mover->radius = 0.6f;
    mover->height = 1.2f;
    return mover;
}

}  // namespace

static void BM_TapRaycast(benchmark::State& state) {
    World world;
    BuildCells(world);
    // Falls 10 while z advances 6, so it meets the ground near x = 3.2, z = 4: a cell of the first
    // field.
    Ray ray{{3.2f, 10, -2}, glm::normalize(glm::vec3(0, -1, 0.6f))};
    RaycastHit hit;
    for (auto _ : state) {
        // The mask has only bit 8 set, which leaves the 245 cells on layer 9 out of the result.
        bool found = Physics::Raycast(ray, hit, INFINITY, 1 << 8);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TapRaycast);

static void BM_CarMove(benchmark::State& state) {
    World world;
    CharacterController* car = BuildMap(world);
    const float dt = 1.0f / 60.0f;
    // Made before the counter is read, so whatever the first move allocates is not charged to the
    // loop.
    car->Move({0, -1, 0});
    long long before = g_allocations.load();
    long long moves = 0;
    float heading = 0.0f;
    for (auto _ : state) {
        // Turning 0.01 radians per move at 8 units a second traces, where nothing blocks it, a
        // circle of radius 8 / 60 / 0.01, about 13 units, which stays on the floor.
        heading += 0.01f;
        glm::vec3 v(std::sin(heading) * 8.0f, -1900.0f * dt, std::cos(heading) * 8.0f);
        benchmark::DoNotOptimize(car->Move(v * dt));
        ++moves;
    }
    state.counters["allocs_per_move"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(moves);
}
BENCHMARK(BM_CarMove);

static void BM_FixedStepWithTrigger(benchmark::State& state) {
    World world;
    CharacterController* car = BuildMap(world);
    car->transform().SetPosition({3, 0.6f, 3});  // inside the marker
    // The step that first finds the car in the trigger runs before counting; the loop measures it
    // staying there.
    world.physics().FixedStep(0.02f);
    long long before = g_allocations.load();
    long long steps = 0;
    for (auto _ : state) {
        world.physics().FixedStep(0.02f);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_FixedStepWithTrigger);

BENCHMARK_MAIN();
