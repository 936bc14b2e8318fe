#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A finished sound: mono samples at their own rate. The mixer resamples it to
// the device's rate, so clips need not know where they will play. Samples are
// kept as 16 bits, what a device plays at most: half the memory of floats, and
// the step between two levels (1/32767) lies 90 dB below the loudest.
struct SoundClip {
    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    static constexpr float FULL_SCALE = 32767.0f;
    // A level in -1..1 as a sample (beyond it, clipped) and back.
    static std::int16_t ToSample(float level) {
        const float x = std::fmax(-1.0f, std::fmin(1.0f, level == level ? level : 0.0f));
        return static_cast<std::int16_t>(std::lrint(x * FULL_SCALE));
    }
    static float ToLevel(std::int16_t sample) { return float(sample) / FULL_SCALE; }
    float Level(size_t i) const { return ToLevel(samples[i]); }

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / double(sampleRate) : 0.0; }
};

}  // namespace engine
