#pragma once
#include <ranges>
#include <vector>

#include "core/HelperMethods.h"

// The random orders and picks of HelperMethods under the name the battle code uses.
class Extentions {
public:
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& source) {
        return HelperMethods::Shuffle(source);
    }
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& source, int count) {
        return HelperMethods::PickRandom(source, count);
    }
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> PickRandom(const R& source) {
        return HelperMethods::PickRandom(source);
    }
};
