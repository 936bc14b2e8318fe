/*
 * Draws every value from one shared generator, so each call advances the sequence that later calls
 * see.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    std::uint64_t bits = Engine()() >> 40;
    // The shift leaves 0 to 16777215, and dividing by 16777215 gives 0 to 1.
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    // The distribution requires its lower bound not to exceed its upper one.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

}  // namespace engine
