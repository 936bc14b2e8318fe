#pragma once

namespace engine {

// Easing curves by their usual names; each maps progress 0..1 to eased progress
// (0 at 0, 1 at 1). Unset stands for "whatever TweenSettings::defaultEase says".
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// The classic closed-form easing equations; Back overshoots by 1.70158.
// t is clamped to [0, 1]; Unset evaluates the project's default curve.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
