// Random play of the whole game for a long run: drags on the map, taps on the
// battle field, the squad editor and every dialog, on a fresh data folder.
//   soak [INPUTS] [SEED]      (100000 inputs and seed 1 when not given)
// Prints the figures and every fault; exits 1 when something did not hold.
#include "scenes/testing/Soak.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    const long long inputs = argc > 1 ? std::atoll(argv[1]) : 100000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const auto dataDir = std::filesystem::temp_directory_path() / ("krovela-soak-" + std::to_string(seed));
    std::filesystem::remove_all(dataDir);
    engine::DataFolder::SetPath(dataDir);
    engine::Log::SetStderrMinimum(engine::LogLevel::Warning);
    engine::Random::Seed(seed);

    const GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    engine::World world;
    GameScenes::Register(world, content);
    const auto start = std::chrono::steady_clock::now();
    const Soak::Report r = Soak::Run(world, inputs, seed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "soak: %lld inputs, %lld frames (%.0f game minutes) in %.0f s; %d battles: %d ended, %d left; "
        "%d squad editor visits; %d probes answered\n",
        r.inputs, r.frames, static_cast<double>(r.frames) / 3600.0, seconds, r.battles, r.battlesEnded,
        r.battlesLeft, r.editorVisits, r.probes - static_cast<int>(r.faults.size()));
    for (const std::string& fault : r.faults) std::printf("fault: %s\n", fault.c_str());
    std::filesystem::remove_all(dataDir);
    return r.faults.empty() ? 0 : 1;
}
