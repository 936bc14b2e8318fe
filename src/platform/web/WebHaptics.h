#pragma once
#include "engine/Haptics.h"

namespace platform {

// Pulses through navigator.vibrate where the browser has it (phones); elsewhere
// only the base class's record is kept.
class WebHaptics : public engine::Haptics {
public:
    void Play(float amplitude, float frequency, float seconds) override;
};

}  // namespace platform
