/*
 * Maps clamped progress to eased progress with one closed formula for each curve. EvaluateEase
 * first settles which curve applies, then a switch picks the formula, with the power and bounce
 * families sharing the small helpers above it. The two-sided curves run a compressed first half
 * and a mirrored second half that meet at 0.5. Nothing is stored between calls, but an Unset curve
 * reads TweenSettings::defaultEase each time, so changing that setting affects the next
 * evaluation.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/TweenSettings.h"

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;

float InPower(float t, int p) {
    return std::pow(t, static_cast<float>(p));
}
float OutPower(float t, int p) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(p));
}
float InOutPower(float t, int p) {
    const float fp = static_cast<float>(p);
    return t < 0.5f ? std::pow(2.0f, fp - 1.0f) * std::pow(t, fp)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, fp) / 2.0f;
}

// Four parabolas with the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. As n1 equals d1 squared, the first arc reaches 1 exactly at t = 1 / d1;
// the second starts 0.5 / d1 from its centre, giving 0.25 + 0.75 = 1. Changing one constant alone
// breaks these joins.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Out-of-range progress would put a negative number under the square roots of the Circ curves
    // and yield NaN.
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Unset) ease = TweenSettings::defaultEase;
    switch (ease) {
        // Still Unset here means that the default is itself Unset, which then runs as linear.
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the exact start needs its own
            // case.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: {
            const float c3 = BACK_OVERSHOOT + 1.0f;
            // The two terms differ by 1 at t = 1, so the curve ends exactly there. Before that it
            // dips below zero: t = 0.5 gives about -0.088.
            return c3 * t * t * t - BACK_OVERSHOOT * t * t;
        }
        case Ease::OutBack: {
            const float c3 = BACK_OVERSHOOT + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + BACK_OVERSHOOT * u * u;
        }
        case Ease::InOutBack: {
            const float c2 = BACK_OVERSHOOT * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            // The sine term is not zero at t = 0, so the ends are returned exactly instead of
            // slightly off.
            if (t == 0.0f || t == 1.0f) return t;
            const float c4 = 2.0f * PI / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float c4 = 2.0f * PI / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float c5 = 2.0f * PI / 4.5f;
            const float s = std::sin((20.0f * t - 11.125f) * c5);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            // The bounce run backwards and upside down, so a change to OutBounce alters all three
            // bounce curves.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

}  // namespace engine
