#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/EnumValues.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

// Small shared helpers of the game's components: frame pacing presets, screen
// conversions, deferred calls, random orders and picks, money texts.
class HelperMethods {
public:
    // Frame pacing (vertical sync count, target frame rate; -1 = platform default).
    static void SetVsync1();
    static void SetVsync2();
    static void SetVsync0_Default();
    static void SetVsync0_60FPS();
    static void SetVsync0_120FPS();

    // Running on a phone, or a finger is on the screen right now.
    static bool IsMobile();

    // Screen pixels (origin bottom left) of a world point seen by the camera.
    static glm::vec2 WorldToScreen(glm::vec3 point, const engine::Camera& camera);
    // The world point under a screen point, at the depth of minus the camera's world z.
    static glm::vec3 ScreenToWorld(glm::vec2 point, const engine::Camera& camera);

    // Timed routines, started with component.StartRoutine(...): wait game seconds,
    // or the next physics step, then call the action when one is given.
    static engine::Routine WaitAndDo(float time, std::function<void()> action);
    static engine::Routine WaitUpdateAndDo(std::function<void()> action);

    // The elements in a uniformly random order: each element draws a fresh random
    // key and the elements are ordered by key. Every call draws a new order.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& source) {
        using V = std::ranges::range_value_t<R>;
        std::vector<V> items(std::ranges::begin(source), std::ranges::end(source));
        std::vector<std::pair<std::uint64_t, std::size_t>> keys;
        keys.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(engine::Random::Engine()(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<V> out;
        out.reserve(items.size());
        for (const auto& k : keys) out.push_back(std::move(items[k.second]));
        return out;
    }

    // The first count elements of a shuffle (fewer when the source is shorter).
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& source, int count) {
        auto shuffled = Shuffle(source);
        shuffled.resize(std::min(shuffled.size(), static_cast<std::size_t>(std::max(count, 0))));
        return shuffled;
    }

    // One random element. Throws std::out_of_range on an empty source.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> PickRandom(const R& source) {
        auto picked = PickRandom(source, 1);
        if (picked.empty()) throw std::out_of_range("PickRandom: the source has no element to pick");
        return std::move(picked.front());
    }

    // Each element paired with a running index from start.
    template <std::ranges::input_range R>
    static std::vector<std::pair<std::ranges::range_value_t<R>, int>> Enumerate(const R& input, int start) {
        std::vector<std::pair<std::ranges::range_value_t<R>, int>> out;
        int index = start;
        for (const auto& element : input) out.emplace_back(element, index++);
        return out;
    }

    // All values of an enumeration, in ascending order of value.
    template <class T>
    static std::vector<T> GetValues() {
        std::vector<T> values(EnumValues<T>::VALUES.begin(), EnumValues<T>::VALUES.end());
        std::sort(values.begin(), values.end(), [](T a, T b) {
            return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
        });
        return values;
    }

    // Money texts: small amounts in full with digit groups, large ones with a
    // K/M/B/T suffix. The tagged form draws the digits in fixed-width runs.
    static std::string CurrencyFormat(std::int64_t num);
    static std::string CurrencyFormatNoTag(std::int64_t num);
};
