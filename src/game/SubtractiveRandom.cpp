/*
 * Fills 55 table entries from the seed, then draws each number by subtracting one entry from
 * another and writing the result back. The two indices start 21 apart and wrap from 55 to 1, so
 * they keep their distance. The order of draws matters, since each one changes the table.
 */
#include "game/SubtractiveRandom.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

namespace {

// 32-bit signed arithmetic that wraps like the original generator's, without
// relying on signed overflow.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr double INVERSE_M = 1.0 / 2147483647.0;

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest int has no positive counterpart, so std::abs cannot take it.
    const std::int32_t a = seed == std::numeric_limits<std::int32_t>::min() ? M : std::abs(seed);
    std::int32_t mj = Sub(161803398, a);
    _table[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the indices 21, 42, 8 and so on visit 1 to 54 once each.
        const int ii = (21 * i) % 55;
        _table[static_cast<size_t>(ii)] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, M);
        mj = _table[static_cast<size_t>(ii)];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            auto& t = _table[static_cast<size_t>(i)];
            t = Sub(t, _table[static_cast<size_t>(1 + (i + 30) % 55)]);
            if (t < 0) t = Add(t, M);
        }
    }
    _inext = 0;
    _inextp = 21;
}

std::int32_t SubtractiveRandom::NextRaw() {
    if (++_inext >= 56) _inext = 1;
    if (++_inextp >= 56) _inextp = 1;
    std::int32_t r = Sub(_table[static_cast<size_t>(_inext)], _table[static_cast<size_t>(_inextp)]);
    // M would scale to about 1 and let Next reach maxExclusive.
    if (r == M) r = M - 1;
    if (r < 0) r = Add(r, M);
    _table[static_cast<size_t>(_inext)] = r;
    return r;
}

std::int32_t SubtractiveRandom::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    const std::int32_t r = NextRaw();
    // The draw comes before this test, so an empty range still uses up one raw value.
    if (maxExclusive <= minInclusive) return minInclusive;
    const double range = static_cast<double>(maxExclusive) - static_cast<double>(minInclusive);
    return minInclusive + static_cast<std::int32_t>(static_cast<double>(r) * INVERSE_M * range);
}
