/*
 * Turns the eased position of a tween into a value and hands it to a setter, in one of four
 * shapes. The factories store settings; Startup then reads the start value through the getter,
 * resolves a relative end and, for a shake, picks the random points. Apply works from that stored
 * start and not from the current value, so it must run after Startup and errors don't add up from
 * call to call.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>
#include <type_traits>
#include <vector>

#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {

// A tween of a float or a glm vector read and written through a getter and a
// setter: a plain move to an end value, a punch, a shake or (for 3D) a jump.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    enum class Shape { To, Punch, Shake, Jump };

    ValueTween(Getter get, Setter set, T end, float duration)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {
        SetDurationValue(duration);
    }

    static std::shared_ptr<ValueTween> Punch(Getter get, Setter set, T punch, float duration, int vibrato,
                                             float elasticity) {
        auto t = std::make_shared<ValueTween>(std::move(get), std::move(set), punch, duration);
        t->_shape = Shape::Punch;
        t->_vibrato = std::max(1, vibrato);
        t->_elasticity = std::clamp(elasticity, 0.0f, 1.0f);
        return t;
    }

    static std::shared_ptr<ValueTween> Shake(Getter get, Setter set, float duration, float strength,
                                             int vibrato, float randomness, bool fadeOut) {
        auto t = std::make_shared<ValueTween>(std::move(get), std::move(set), T(0.0f), duration);
        t->_shape = Shape::Shake;
        t->_vibrato = std::max(1, vibrato);
        t->_strength = strength;
        t->_randomness = std::clamp(randomness, 0.0f, 180.0f);
        t->_fadeOut = fadeOut;
        return t;
    }

    static std::shared_ptr<ValueTween> Jump(Getter get, Setter set, T end, float jumpPower, int numJumps,
                                            float duration) requires std::is_same_v<T, glm::vec3> {
        auto t = std::make_shared<ValueTween>(std::move(get), std::move(set), end, duration);
        t->_shape = Shape::Jump;
        t->_strength = jumpPower;
        t->_vibrato = std::max(1, numJumps);
        return t;
    }

protected:
    float Startup() override {
        _start = _get();
        // A relative end can only be resolved once the start is known: start 2 and end 3 give 5.
        // Punch and shake are offsets from the start already.
        if ((_shape == Shape::To || _shape == Shape::Jump) && IsRelative()) _end = _start + _end;
        // Picked here rather than in the factory, because the number of jolts comes from the
        // duration as it stands at the start.
        if (_shape == Shape::Shake) BuildShake();
        return Distance(_end - _start);
    }

    void Apply(float eased, int cycle) override {
        T value = _start;
        switch (_shape) {
            case Shape::To: {
                float k = eased;
                // Each finished cycle shifts the move by its whole length. From 2 to 5, halfway
                // through cycle 1, k is 1.5 and the value 6.5.
                if (GetLoopType() == LoopType::Incremental) k += static_cast<float>(cycle);
                value = _start + (_end - _start) * k;
                break;
            }
            case Shape::Punch:
                value = _start + _end * PunchOffset(eased);
                break;
            case Shape::Shake:
                value = _start + ShakeOffset(eased);
                break;
            case Shape::Jump:
                value = _start + (_end - _start) * eased;
                // The straight path follows the eased value but the arc follows Progress(), so
                // easing changes the travel and not the rhythm of the jumps. A float has no y,
                // hence the compile-time test.
                if constexpr (std::is_same_v<T, glm::vec3>) value.y += _strength * JumpArc(Progress());
                break;
        }
        if (IsSnapping()) value = Round(value);
        _set(value);
    }

    bool CanBeSpeedBased() const override { return true; }

    // Releases whatever the two functions captured. Startup and Apply call them without a check,
    // so neither may run afterwards.
    void Dispose() override {
        Tween::Dispose();
        _get = nullptr;
        _set = nullptr;
    }

private:
    static float Distance(const T& d) {
        if constexpr (std::is_same_v<T, float>)
            return std::abs(d);
        else
            return glm::length(d);
    }
    static T Round(const T& v) {
        if constexpr (std::is_same_v<T, float>)
            return std::round(v);
        else
            return glm::round(v);
    }

    // Swings alternate in sign and shrink linearly, `_vibrato` half swings over the
    // whole tween; swings past the start are scaled by elasticity. 0 at both ends.
    float PunchOffset(float t) const {
        const float n = static_cast<float>(_vibrato);
        const float x = std::clamp(t, 0.0f, 1.0f) * n;
        // The cap keeps t = 1 in the last swing, where the sine is about 0. With 4 swings, t =
        // 0.375 gives x = 1.5, k = 1, local = 0.5 and amplitude 0.75, so the result is -0.75 *
        // elasticity.
        const int k = std::min(_vibrato - 1, static_cast<int>(x));
        const float local = x - static_cast<float>(k);
        const float amplitude = 1.0f - static_cast<float>(k) / n;
        const float sign = (k % 2 == 0) ? 1.0f : -_elasticity;
        return sign * amplitude * std::sin(std::numbers::pi_v<float> * local);
    }

    // Piecewise linear through the jolts picked at the start, from 0 back to 0.
    T ShakeOffset(float t) const {
        // Needs the points from BuildShake, since the size of an empty list would wrap around
        // here. With 3 jolts there are 4 segments, and t = 0.625 gives x = 2.5, halfway from point
        // 2 to point 3.
        const size_t segments = _points.size() - 1;
        const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
        const size_t k = std::min(segments - 1, static_cast<size_t>(x));
        const float local = x - static_cast<float>(k);
        return _points[k] + (_points[k + 1] - _points[k]) * local;
    }

    // numJumps arcs of height 1 over plain time, so each jump takes the same time.
    float JumpArc(float progress) const {
        const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(_vibrato);
        const float u = x - std::floor(x);
        return progress >= 1.0f ? 0.0f : 4.0f * u * (1.0f - u);
    }

    void BuildShake() {
        // `_vibrato` jolts per second, at least one; each turned away from the way
        // back by up to `_randomness` degrees.
        const int jolts =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(_vibrato) * Duration(false))));
        // The two extra points are the zeros at both ends, which make the shake leave from and
        // return to the start value.
        _points.assign(static_cast<size_t>(jolts) + 2, T(0.0f));
        T direction = RandomDirection();
        for (int i = 1; i <= jolts; ++i) {
            if (i > 1) direction = TurnBack(direction);
            // The last jolt still has some strength: with 5 jolts the factors are 1, 0.8, 0.6, 0.4
            // and 0.2.
            const float fade = _fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(jolts) : 1.0f;
            _points[static_cast<size_t>(i)] = direction * (_strength * fade);
        }
    }

    T RandomDirection() const {
        if constexpr (std::is_same_v<T, float>) {
            return Random::Value() < 0.5f ? -1.0f : 1.0f;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            const float a = glm::radians(Random::Range(0.0f, 360.0f));
            return {std::cos(a), std::sin(a)};
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            const float a = glm::radians(Random::Range(0.0f, 360.0f));
            const float z = Random::Range(-1.0f, 1.0f);
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return {r * std::cos(a), r * std::sin(a), z};
        } else {
            T d(0.0f);
            d.x = 1.0f;
            return d;
        }
    }

    T TurnBack(const T& previous) const {
        const float turn = glm::radians(Random::Range(-_randomness, _randomness));
        if constexpr (std::is_same_v<T, float>) {
            // On a line a turn can only flip or keep the sign: randomness up to 90 always flips,
            // 180 keeps it about half the time.
            return std::abs(turn) > glm::radians(90.0f) ? previous : -previous;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            const glm::vec2 b = -previous;
            const float c = std::cos(turn), s = std::sin(turn);
            return {b.x * c - b.y * s, b.x * s + b.y * c};
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            const glm::vec3 b = -previous;
            // A random axis at right angles to the way back.
            glm::vec3 axis = glm::cross(b, RandomDirection());
            // The cross product vanishes when the random direction is parallel to b. The y axis
            // then takes over, or x if b itself lies along y, because a zero vector can't be
            // normalized.
            if (glm::length(axis) < 1e-4f) axis = glm::cross(b, glm::vec3(0, 1, 0));
            if (glm::length(axis) < 1e-4f) axis = glm::vec3(1, 0, 0);
            return glm::angleAxis(turn, glm::normalize(axis)) * b;
        } else {
            return -previous;
        }
    }

    Getter _get;
    Setter _set;
    T _start{};
    // The end value for To and Jump, the offset for Punch, zero for Shake.
    T _end{};
    Shape _shape = Shape::To;
    // Half swings of a punch, jolts per second of a shake, or the number of jumps.
    int _vibrato = 10;
    float _elasticity = 1.0f;
    float _strength = 0.0f;
    float _randomness = 90.0f;
    bool _fadeOut = true;
    std::vector<T> _points;
};

}  // namespace engine
