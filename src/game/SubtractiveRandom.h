#pragma once
#include <array>
#include <cstdint>

// Knuth's subtractive generator in a fixed form, so that a seed yields the same
// sequence on every device (generated levels depend on it).
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // Next raw value in [0, 2^31 - 2].
    std::int32_t NextRaw();
    // Uniform integer in [0, maxExclusive) for maxExclusive >= 0 (0 when it is 0).
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);

private:
    static constexpr std::int32_t M = 2147483647;
    std::array<std::int32_t, 56> _table{};
    int _inext = 0;
    int _inextp = 21;
};
