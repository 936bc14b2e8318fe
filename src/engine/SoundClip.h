#pragma once
#include <string>
#include <vector>

namespace engine {

// A finished sound: mono samples in -1..1 at their own rate. The mixer resamples
// it to the device's rate, so clips need not know where they will play.
struct SoundClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / double(sampleRate) : 0.0; }
};

}  // namespace engine
