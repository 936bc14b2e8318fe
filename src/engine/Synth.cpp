#include "engine/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A state-variable filter (Chamberlin): low- and high-pass outputs from one state.
struct Svf {
    float low = 0.0f, band = 0.0f;
    void Step(float in, float f, float damping, float& lowOut, float& highOut) {
        low += f * band;
        const float high = in - low - damping * band;
        band += f * high;
        lowOut = low;
        highOut = high;
    }
};

float Coefficient(float hz, int rate) {
    // Stable while the cut-off stays well below the sample rate.
    const float limited = std::min(hz, float(rate) / 6.0f);
    return 2.0f * std::sin(std::numbers::pi_v<float> * limited / float(rate));
}

// xorshift32: small, fast and the same everywhere.
float Noise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
}

// sin(2 pi p) for p in [0, 1): a fitted polynomial, well under 0.1 % off, and many
// times cheaper than the library's sine in the synthesiser's inner loop.
float Sine(float p) {
    // Fold to [-0.25, 0.25] of a turn, where an odd polynomial fits closely.
    float x = p < 0.25f ? p : (p < 0.75f ? 0.5f - p : p - 1.0f);
    const float x2 = x * x;
    return x * (6.28318531f + x2 * (-41.3416900f + x2 * (81.6010474f + x2 * -76.7057858f)));
}

// One sample of a wave at phase p in [0, 1).
float Oscillator(SynthLayer::Wave wave, float p, float duty) {
    switch (wave) {
        case SynthLayer::Wave::Sine:
            return Sine(p);
        case SynthLayer::Wave::Triangle:
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case SynthLayer::Wave::Square:
            return p < duty ? 1.0f : -1.0f;
        case SynthLayer::Wave::Saw:
            return 2.0f * p - 1.0f;
        case SynthLayer::Wave::Noise:
            break;
    }
    return 0.0f;
}

// The envelope's level at time t of the layer.
float Level(const SynthLayer& layer, float t) {
    const float attack = std::max(0.0f, layer.attack);
    if (t < attack) return t / attack;
    if (layer.decay <= 0.0f) return 1.0f;
    const float fall = std::max(0.0f, 1.0f - (t - attack) / std::max(1e-4f, layer.length - attack));
    return std::pow(fall, layer.decay);
}

void AddLayer(const SynthLayer& layer, int rate, std::uint32_t& noise, std::vector<float>& out) {
    // Envelope, pitch and cut-off change slowly: they are worked out every CONTROL
    // samples and followed in straight lines in between, which keeps start-up short.
    constexpr size_t CONTROL = 16;
    const auto first = static_cast<size_t>(std::lround(double(layer.delay) * rate));
    const auto count = static_cast<size_t>(std::lround(double(layer.length) * rate));
    if (count == 0 || first >= out.size()) return;
    const size_t end = std::min(count, out.size() - first);
    const float damping = 1.0f / std::max(0.5f, layer.resonance);
    const float lowEnd = layer.lowpassEndHz > 0.0f ? layer.lowpassEndHz : layer.lowpassHz;
    const bool tonal = layer.wave != SynthLayer::Wave::Noise && layer.startHz > 0.0f;
    const double pitchRatio = tonal && layer.endHz > 0.0f
                                  ? std::pow(double(layer.endHz / layer.startHz), 1.0 / double(count))
                                  : 1.0;
    const double cutoffRatio =
        layer.lowpassHz > 0.0f ? std::pow(double(lowEnd / layer.lowpassHz), 1.0 / double(count)) : 1.0;
    const float highF = layer.highpassHz > 0.0f ? Coefficient(layer.highpassHz, rate) : 0.0f;
    Svf low, high;
    double phase = 0.0, hz = layer.startHz, cutoff = layer.lowpassHz;
    float lowF = 0.0f;
    float levelFrom = Level(layer, 0.0f), levelStep = 0.0f, level = levelFrom;
    double vibrato = 0.0;
    const double vibratoStep = double(layer.vibratoHz) / double(rate);  // turns per sample
    for (size_t i = 0; i < end; ++i) {
        if (i % CONTROL == 0) {
            const float next = Level(layer, float(i + CONTROL) / float(rate));
            level = levelFrom;
            levelStep = (next - levelFrom) / float(CONTROL);
            levelFrom = next;
            if (layer.lowpassHz > 0.0f) lowF = Coefficient(float(cutoff), rate);
        }
        float s;
        if (tonal) {
            double f = hz;
            if (layer.vibratoDepth > 0.0f)
                f *= 1.0 + double(layer.vibratoDepth) * double(Sine(float(vibrato)));
            s = Oscillator(layer.wave, float(phase), layer.duty);
            phase += f / double(rate);
            if (phase >= 1.0) phase -= std::floor(phase);
            hz *= pitchRatio;
            vibrato += vibratoStep;
            if (vibrato >= 1.0) vibrato -= 1.0;
        } else {
            s = Noise(noise);
        }
        float l, h;
        if (layer.lowpassHz > 0.0f) {
            low.Step(s, lowF, damping, l, h);
            s = l;
            cutoff *= cutoffRatio;
        }
        if (layer.highpassHz > 0.0f) {
            high.Step(s, highF, damping, l, h);
            s = h;
        }
        out[first + i] += s * level * layer.gain;
        level += levelStep;
    }
}

}  // namespace

float Synth::Seconds(const SynthRecipe& recipe) {
    float end = 0.0f;
    for (const SynthLayer& layer : recipe.layers) end = std::max(end, layer.delay + layer.length);
    return end;
}

SoundClip Synth::Render(const SynthRecipe& recipe, int sampleRate) {
    SoundClip clip;
    clip.name = recipe.name;
    clip.sampleRate = sampleRate > 0 ? sampleRate : 44100;
    std::vector<float> mix(static_cast<size_t>(std::lround(double(Seconds(recipe)) * clip.sampleRate)), 0.0f);
    std::uint32_t noise = recipe.seed ? recipe.seed : 1u;
    for (const SynthLayer& layer : recipe.layers) AddLayer(layer, clip.sampleRate, noise, mix);
    float largest = 0.0f;
    for (float s : mix) largest = std::max(largest, std::fabs(s));
    const float scale = largest > 0.0f ? recipe.peak / largest : 1.0f;
    clip.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) clip.samples[i] = SoundClip::ToSample(mix[i] * scale);
    return clip;
}

}  // namespace engine
