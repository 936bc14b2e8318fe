// The sound's costs: the mixer's work per second of audio (what the device's
// callback spends), and the start-up time and memory of making every recipe.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/AudioMixer.h"
#include "engine/Synth.h"
#include "scenes/sound/GameSounds.h"

namespace {

constexpr int RATE = 48000;
constexpr int CALLBACK_FRAMES = 512;  // what the SDL output asks for

// One second of audio pulled in device-sized callbacks, with `voices` of the
// game's clips looping at once (16 = every voice busy).
void BM_MixOneSecond(benchmark::State& state) {
    const int voices = int(state.range(0));
    const auto& clips = GameSounds::Clips();
    engine::AudioMixer mixer;
    mixer.SetOutputRate(RATE);
    for (int v = 0; v < voices; ++v) {
        engine::AudioMixer::Command c;
        c.clip = clips[size_t(v) % clips.size()].get();
        c.voice = std::uint32_t(v + 1);
        c.gain = 0.3f;
        c.pitch = 0.9f + 0.02f * float(v);  // resampled, as every clip is on a 48 kHz device
        c.loop = true;
        mixer.Post(c);
    }
    std::vector<float> out(CALLBACK_FRAMES * 2);
    for (auto _ : state) {
        for (int done = 0; done < RATE; done += CALLBACK_FRAMES) mixer.Render(out.data(), CALLBACK_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["active"] = mixer.ActiveVoices();
    state.SetLabel("time per second of audio");
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// Every recipe made into samples, as the game does once at start-up.
void BM_MakeAllSounds(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const engine::SynthRecipe& recipe : GameSounds::Recipes()) {
            engine::SoundClip clip = engine::Synth::Render(recipe, GameSounds::SAMPLE_RATE);
            bytes += clip.samples.size() * sizeof(clip.samples[0]);
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["sample_kB"] = double(bytes) / 1000.0;
    state.counters["clips"] = double(GameSounds::Recipes().size());
}
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
