#pragma once
#include <vector>

namespace engine {

// The device's haptic facility: plays one constant pulse. This base keeps a short
// record of the pulses it was asked for (headless runs and tests); a device
// backend overrides Play.
class Haptics {
public:
    struct Pulse {
        float amplitude;
        float frequency;
        float seconds;
    };
    virtual ~Haptics() = default;
    virtual void Play(float amplitude, float frequency, float seconds);
    const std::vector<Pulse>& Played() const { return _played; }
    void ClearRecord() { _played.clear(); }

private:
    std::vector<Pulse> _played;
};

}  // namespace engine
