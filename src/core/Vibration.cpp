/*
 * Passes pulses to the world's haptics while the saved switch is on; the short overload goes
 * through the long one at full strength, so the checks sit in one place.
 */
#include "core/Vibration.h"

#include <algorithm>

#include "engine/Haptics.h"
#include "engine/SaveFile.h"
#include "engine/World.h"

void Vibration::Initialize() {
    _isEnabled = engine::SaveFile::GetBool(VIBRATION_ENABLED, true);
}

void Vibration::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    engine::SaveFile::SetBool(VIBRATION_ENABLED, enabled);
}

void Vibration::Vibrate(float milliseconds) {
    Vibrate(1.0f, 1.0f, milliseconds);
}

void Vibration::Vibrate(float amplitude, float frequency, float milliseconds) {
    // Written as a negated comparison so that a NaN length is refused too.
    if (!_isEnabled || !(milliseconds > 0.0f) || !engine::World::HasCurrent()) return;
    // NaN clamps to 0 through the comparisons below.
    auto unit = [](float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; };
    // Play takes seconds: 40 ms goes out as 0.04.
    engine::World::Current().haptics().Play(unit(amplitude), unit(frequency), milliseconds / 1000.0f);
}
