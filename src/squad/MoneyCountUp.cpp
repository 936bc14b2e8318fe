/*
 * Each value comes from the game time left, not from a count of steps, so a late wake-up skips
 * values instead of stretching the count.
 */
#include "squad/MoneyCountUp.h"

#include <algorithm>
#include <string>

#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/Time.h"

engine::Routine MoneyCountUp::Run(engine::Text* text, int previousAmount, int targetAmount, float duration) {
    const float timeStep = duration / 100.0f;
    const double t = engine::Time::GameTime() + duration;
    while (engine::Time::GameTime() < t) {
        // With a duration of 1 and 0.25 left, f is 0.75, and 100 to 200 shows 175.
        const double f = std::clamp(1.0 - (t - engine::Time::GameTime()) / duration, 0.0, 1.0);
        // Truncated toward zero, so a falling balance shows 499 first on its way down from 500.
        const double value = previousAmount + (static_cast<double>(targetAmount) - previousAmount) * f;
        if (text) text->SetText(std::to_string(static_cast<long long>(value)));
        co_await engine::WaitSeconds(timeStep);
    }
    if (text) text->SetText(std::to_string(targetAmount));
}
