// The mixer, its queue and the recording output, driven the way a device would
// pull them, and the synthesiser's recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/RecordingAudioOutput.h"
#include "engine/Synth.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Builds a test tone whose shape is fixed in samples, not in hertz: the square flips every 20
// samples and the sine moves 0.05 radians per sample. The clip's rate therefore changes how long
// it lasts, not its sample values.
std::shared_ptr<const SoundClip> Clip(const std::string& name, size_t length, int rate, float level = 0.5f,
                                      bool square = false) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->sampleRate = rate;
    for (size_t i = 0; i < length; ++i)
        clip->samples.push_back(SoundClip::ToSample(square ? (i % 40 < 20 ? level : -level)
                                                           : level * float(std::sin(0.05 * double(i)))));
    return clip;
}

// Renders frames of stereo, as a device callback would.
std::vector<float> Pull(AudioMixer& mixer, int frames) {
    // Left and right are interleaved, so a frame takes two floats.
    std::vector<float> out(size_t(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// The last frame that is not exact silence, plus one (0 for a silent buffer).
int SoundingFrames(const std::vector<float>& stereo) {
    // Walks back a whole pair at a time, so a frame counts if either side sounds. With 12 floats
    // and the last sound at index 9, the pair 8 and 9 is found at i = 10, which gives 5 frames.
    // Stopping at 2 keeps the unsigned index from wrapping.
    for (size_t i = stereo.size(); i >= 2; i -= 2)
        if (stereo[i - 2] != 0.0f || stereo[i - 1] != 0.0f) return int(i / 2);
    return 0;
}

float Peak(const std::vector<float>& stereo) {
    float peak = 0.0f;
    for (float s : stereo) peak = std::max(peak, std::fabs(s));
    return peak;
}

AudioMixer::Command PlayCommand(const SoundClip& clip, std::uint32_t voice, float gain = 1.0f,
                                float pitch = 1.0f, bool loop = false) {
    // The command holds a bare pointer to the clip, so the caller's shared_ptr has to outlive the
    // rendering.
    AudioMixer::Command c;
    c.clip = &clip;
    c.voice = voice;
    c.gain = gain;
    c.pitch = pitch;
    c.loop = loop;
    return c;
}

struct LengthCase {
    const char* what;
    int clipRate, outputRate;
    float pitch;
    int expectedFrames;
};

TEST(AudioMixer, OneVoiceSoundsForItsClipsLengthAtTheOutputsRate) {
    // Every clip is a tenth of a second long at its own rate.
    const LengthCase cases[] = {
        {"same rate", 48000, 48000, 1.0f, 4800},
        {"a clip at half the device's rate lasts as long", 24000, 48000, 1.0f, 4800},
        {"44.1 kHz clip on a 48 kHz device", 44100, 48000, 1.0f, 4800},
        {"an octave up plays in half the time", 48000, 48000, 2.0f, 2400},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A tenth of a second at 44100 is 4410 samples, which must stretch to 4800 frames at
        // 48000. At 24000 it is 2400 samples for the same 4800 frames.
        auto clip = Clip("tone", size_t(c.clipRate / 10), c.clipRate);
        AudioMixer mixer;
        mixer.SetOutputRate(c.outputRate);
        ASSERT_TRUE(mixer.Post(PlayCommand(*clip, 1, 1.0f, c.pitch)));
        // Longer than the longest case, so the buffer has a silent tail and the voice has had time
        // to end.
        std::vector<float> out = Pull(mixer, 12000);
        // A resampled clip need not end exactly on an output frame, hence two frames of slack.
        EXPECT_NEAR(SoundingFrames(out), c.expectedFrames, 2);
        EXPECT_GT(Peak(out), 0.3f) << "not silent";
        EXPECT_EQ(mixer.ActiveVoices(), 0) << "ended and freed its voice";
    }
}

TEST(AudioMixer, LoudVoicesTogetherNeverExceedFullScale) {
    auto loud = Clip("loud", 4800, 48000, 1.0f, true);
    AudioMixer mixer;
    mixer.SetOutputRate(48000);
    // All four start in the same pull and stay in phase, so their full-level peaks add up and only
    // the limiter can hold the sum below 1.
    for (std::uint32_t v = 1; v <= 4; ++v) mixer.Post(PlayCommand(*loud, v));
    // Half of the 4800-sample clip. The four voices are still sounding when two more join them for
    // the 16-bit render.
    std::vector<float> out = Pull(mixer, 2400);
    EXPECT_LT(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.95f) << "the sum is bent down, not cut to the knee";

    // The same in 16-bit: the extremes come near full scale without wrapping round.
    for (std::uint32_t v = 5; v <= 6; ++v) mixer.Post(PlayCommand(*loud, v));
    std::vector<std::int16_t> pcm(2400 * 2);
    mixer.Render(pcm.data(), 2400);
    const auto [low, high] = std::minmax_element(pcm.begin(), pcm.end());
    // 31000 of 32767 is about 0.95. A sum that wrapped would change sign, so both extremes are
    // checked.
    EXPECT_GT(*high, 31000);
    EXPECT_LT(*low, -31000);
    // A quiet signal passes the limiter untouched.
    EXPECT_EQ(AudioMixer::Limit(0.25f), 0.25f);
    // Not-a-number becomes silence instead of reaching the output.
    EXPECT_EQ(AudioMixer::Limit(std::nanf("")), 0.0f);
}

TEST(AudioMixer, SilenceIsExact) {
    auto clip = Clip("tone", 48000, 48000);
    struct Case {
        const char* what;
        void (*silence)(AudioMixer&);
    };
    const Case cases[] = {
        {"master gain 0", [](AudioMixer& m) { m.SetMasterGain(0.0f); }},
        {"everything stopped",
         [](AudioMixer& m) {
             AudioMixer::Command c;
             c.kind = AudioMixer::Command::Kind::StopAll;
             m.Post(c);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer;
        // Looped, so the silence measured later cannot come from the clip running out.
        mixer.Post(PlayCommand(*clip, 1, 1.0f, 1.0f, true));
        // Proves the voice was sounding before it is silenced.
        ASSERT_GT(Peak(Pull(mixer, 512)), 0.1f);
        c.silence(mixer);
        std::vector<float> out = Pull(mixer, 4096);
        // Zero means that even the first frame after the change is exact silence, with no fading
        // tail.
        EXPECT_EQ(SoundingFrames(out), 0);
    }
}

TEST(AudioMixer, VoicesAreAFixedSetThatFreesAndGivesWay) {
    // At 48000 these last 10 ms and one second: one ends within the pulls below, the other
    // outlasts them.
    auto shortClip = Clip("short", 480, 48000), longClip = Clip("long", 48000, 48000);
    AudioMixer mixer;
    mixer.SetOutputRate(48000);
    for (int v = 1; v <= AudioMixer::VOICES; ++v) mixer.Post(PlayCommand(*shortClip, std::uint32_t(v)));
    Pull(mixer, 64);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::VOICES);
    // With the 64 frames already pulled this passes the 480 samples of the short clip.
    Pull(mixer, 1000);
    EXPECT_EQ(mixer.ActiveVoices(), 0) << "every voice ended and freed its slot";

    // Busy with one-shots: a new sound takes the voice of the one nearest its end.
    for (int v = 1; v <= AudioMixer::VOICES; ++v) mixer.Post(PlayCommand(*longClip, std::uint32_t(v)));
    Pull(mixer, 64);
    mixer.Post(PlayCommand(*shortClip, 99));
    Pull(mixer, 64);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::VOICES);
    // Giving a voice to a newer sound is not counted as a drop; only the refused request below is.
    EXPECT_EQ(mixer.Dropped(), 0u);

    // Loops are never cut off: with every voice looping a one-shot is dropped.
    AudioMixer looping;
    for (int v = 1; v <= AudioMixer::VOICES; ++v)
        looping.Post(PlayCommand(*shortClip, std::uint32_t(v), 0.05f, 1.0f, true));
    looping.Post(PlayCommand(*shortClip, 99));
    // Ten lengths of the short clip, so voices that did not loop would have ended by now.
    Pull(looping, 4800);
    EXPECT_EQ(looping.ActiveVoices(), AudioMixer::VOICES);
    EXPECT_EQ(looping.Dropped(), 1u);
}

TEST(AudioMixer, AFullQueueDropsRequestsInsteadOfWaiting) {
    auto clip = Clip("tone", 480, 48000);
    AudioMixer mixer;
    int accepted = 0;
    // Nothing is pulled during the loop, so the queue only fills: the first QUEUE posts are taken
    // and the last 50 refused and counted.
    for (int i = 0; i < int(AudioMixer::QUEUE) + 50; ++i)
        accepted += mixer.Post(PlayCommand(*clip, 1)) ? 1 : 0;
    EXPECT_EQ(accepted, int(AudioMixer::QUEUE));
    EXPECT_EQ(mixer.Dropped(), 50u);
    Pull(mixer, 64);
    EXPECT_TRUE(mixer.Post(PlayCommand(*clip, 2))) << "room again once the output has pulled";
}

TEST(Audio, ChangesAndStopsReachTheirVoiceOnly) {
    World world;
    Audio& audio = world.audio();
    RecordingAudioOutput recorder(48000, 10.0);
    std::string error;
    ASSERT_TRUE(audio.SetOutput(&recorder, error));
    // The hum lasts 0.1 s and stays alive only by looping, while the beep's two seconds outlast
    // the frames below. Each voice that disappears was therefore stopped, not finished.
    const Audio::SoundId hum = audio.Add(Clip("hum", 4800, 48000)),
                         beep = audio.Add(Clip("beep", 96000, 48000));
    EXPECT_EQ(audio.Find("hum"), hum);
    EXPECT_EQ(audio.Find("nothing"), Audio::NO_SOUND);
    // Voice 0 means that nothing was started.
    EXPECT_EQ(audio.Play(Audio::NO_SOUND), 0u);

    const Audio::Voice loop = audio.Play(hum, {.gain = 0.5f, .loop = true});
    const Audio::Voice once = audio.Play(beep);
    ASSERT_NE(loop, 0u);
    world.Frame(0.1f);
    EXPECT_EQ(audio.Mixer().ActiveVoices(), 2);
    audio.Stop(loop);
    world.Frame(0.1f);
    EXPECT_EQ(audio.Mixer().ActiveVoices(), 1) << "the other voice sounds on";
    audio.Stop(once);
    world.Frame(0.1f);
    EXPECT_EQ(audio.Mixer().ActiveVoices(), 0);
    // Three frames of 0.1 s make 14400 stereo frames; the recording holds two floats for each.
    EXPECT_NEAR(double(recorder.Recorded().size()) / 2.0, 0.3 * 48000, 2);

    // The same clip twice within its repeat gap is one sound.
    audio.ClearRecord();
    audio.Play(beep, {.repeatGap = 0.05f});
    audio.Play(beep, {.repeatGap = 0.05f});
    world.Frame(0.06f);
    audio.Play(beep, {.repeatGap = 0.05f});
    // The second play comes at the same moment and is swallowed. The third comes 0.06 s later,
    // past the 0.05 s gap, and counts.
    EXPECT_EQ(audio.PlayedSounds().size(), 2u);

    // A paused output pulls nothing; the sound waits where it was.
    recorder.ClearRecording();
    audio.SetPaused(true);
    world.Frame(0.1f);
    EXPECT_TRUE(recorder.Recorded().empty());
    audio.SetPaused(false);
    world.Frame(0.1f);
    EXPECT_GT(Peak(recorder.Recorded()), 0.1f);
    // The recorder is destroyed before the world, so it is detached first and the audio is not
    // left pointing at it.
    ASSERT_TRUE(audio.SetOutput(nullptr, error));
}

TEST(Synth, RecipesAreDeterministicAndFollowTheirLayers) {
    SynthRecipe recipe{"zap",
                       {{.wave = SynthLayer::Wave::Square, .startHz = 200, .endHz = 800, .length = 0.2f},
                        {.wave = SynthLayer::Wave::Noise, .delay = 0.1f, .length = 0.15f, .lowpassHz = 2000}},
                       0.5f,
                       7};
    SoundClip a = Synth::Render(recipe, 44100), b = Synth::Render(recipe, 44100);
    EXPECT_EQ(a.samples, b.samples);
    // The layers run from 0 to 0.2 s and from 0.1 to 0.25 s, so the later end sets the length:
    // 11025 samples.
    EXPECT_EQ(a.samples.size(), size_t(0.25 * 44100 + 0.5));
    float peak = 0.0f;
    for (size_t i = 0; i < a.samples.size(); ++i) peak = std::max(peak, std::fabs(a.Level(i)));
    // The mixed layers are scaled so that their peak meets the recipe's 0.5, within half a 16-bit
    // step.
    EXPECT_NEAR(peak, 0.5f, 0.5f / SoundClip::FULL_SCALE);
    recipe.seed = 8;
    EXPECT_NE(Synth::Render(recipe, 44100).samples, a.samples) << "the seed picks the noise";
}

}  // namespace

namespace {

// Full scale is 32767 on both sides, so -1 gives -32767 and -32768 is not used. Halves round away
// from zero: 0.5 is 16383.5 steps and becomes 16384. Levels beyond 1 are clamped and not-a-number
// gives 0.
TEST(SoundClip, LevelsAreKeptToHalfAStepAndNeverWrapAround) {
    const struct {
        float level;
        std::int16_t sample;
    } cases[] = {{0.0f, 0},       {1.0f, 32767},      {-1.0f, -32767}, {1.5f, 32767},
                 {-7.0f, -32767}, {std::nanf(""), 0}, {0.5f, 16384},   {-0.25f, -8192}};
    for (const auto& c : cases) EXPECT_EQ(SoundClip::ToSample(c.level), c.sample) << c.level;
    for (float level = -1.0f; level <= 1.0f; level += 0.001f)
        EXPECT_NEAR(SoundClip::ToLevel(SoundClip::ToSample(level)), level, 0.5f / SoundClip::FULL_SCALE);
}

}  // namespace
