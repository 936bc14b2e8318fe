/*
 * Plays rumble pulses on the first haptic device SDL lists, and leaves just the base class's
 * record when none can be used.
 */
#include "platform/sdl/SdlHaptics.h"

#include <algorithm>

namespace platform {

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    // Noted apart from the device, because the subsystem must be shut down even when no motor was
    // found.
    _started = true;
    if (SDL_NumHaptics() <= 0) return;
    _device = SDL_HapticOpen(0);
    if (_device && SDL_HapticRumbleInit(_device) != 0) {
        SDL_HapticClose(_device);
        _device = nullptr;
    }
}

SdlHaptics::~SdlHaptics() {
    if (_device) SDL_HapticClose(_device);
    if (_started) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(float amplitude, float frequency, float seconds) {
    engine::Haptics::Play(amplitude, frequency, seconds);
    if (!_device || seconds <= 0.0f) return;
    float strength = std::clamp(amplitude, 0.0f, 1.0f);
    // Pulses shorter than a millisecond are raised to 1 rather than cut to 0.
    auto ms = static_cast<Uint32>(std::max(1.0f, seconds * 1000.0f));
    SDL_HapticRumblePlay(_device, strength, ms);
}

}  // namespace platform
