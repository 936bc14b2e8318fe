#pragma once
#include <SDL.h>

#include "engine/Haptics.h"

namespace platform {

// Pulses on the device's rumble motor where there is one; everything else only
// keeps the record of the base class.
class SdlHaptics : public engine::Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(float amplitude, float frequency, float seconds) override;
    bool HasDevice() const { return _device != nullptr; }

private:
    SDL_Haptic* _device = nullptr;
    bool _started = false;
};

}  // namespace platform
