#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/SoundClip.h"

namespace engine {

// Sounds made from recipes instead of files: each recipe is a few layers, each an
// oscillator or noise with its own pitch sweep, envelope and filters, summed and
// scaled to a peak level. The same recipe always gives the same samples.
struct SynthLayer {
    enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };
    Wave wave = Wave::Sine;
    // Pitch at the start and the end of the layer, swept exponentially (Noise ignores it).
    float startHz = 440.0f, endHz = 440.0f;
    float delay = 0.0f;   // seconds from the start of the sound
    float length = 0.1f;  // seconds
    float attack = 0.004f;
    // Shape of the fall after the attack: level = (1 - t)^decay; 0 holds the level
    // (a loop), 1 is a straight line, larger falls faster.
    float decay = 2.0f;
    float gain = 1.0f;
    // Two-pole filters, swept from start to end over the layer; 0 = open.
    float lowpassHz = 0.0f, lowpassEndHz = 0.0f;
    float highpassHz = 0.0f;
    float resonance = 0.7f;                       // 0.5 (soft) .. 4 (ringing)
    float duty = 0.5f;                            // Square: share of the period spent high
    float vibratoHz = 0.0f, vibratoDepth = 0.0f;  // depth as a fraction of the pitch
};

struct SynthRecipe {
    std::string name;
    std::vector<SynthLayer> layers;
    float peak = 0.5f;       // largest absolute sample of the finished sound
    std::uint32_t seed = 1;  // noise source
};

class Synth {
public:
    static SoundClip Render(const SynthRecipe& recipe, int sampleRate);
    // Length of the recipe: the end of its last layer.
    static float Seconds(const SynthRecipe& recipe);
};

}  // namespace engine
