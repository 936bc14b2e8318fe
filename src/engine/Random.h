#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The process-wide uniform random source. Tests seed it for reproducible runs.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max): the upper end is excluded; min when max <= min.
    static int Range(int min, int max);
    static std::mt19937_64& Engine();
};

}  // namespace engine
