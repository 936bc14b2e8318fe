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

TEST(AudioMixer, TheLimiterLeavesLevelsToItsKneeAndBendsSmoothlyAboveIt) {
    const float knee = AudioMixer::LIMITER_KNEE;
    EXPECT_EQ(AudioMixer::Limit(knee), knee);
    EXPECT_EQ(AudioMixer::Limit(-knee), -knee);
    float previous = 0.0f;
    for (float x = 0.0f; x <= 4.0f; x += 0.01f) {
        SCOPED_TRACE(x);
        const float y = AudioMixer::Limit(x);
        EXPECT_EQ(AudioMixer::Limit(-x), -y) << "both halves of the wave alike";
        if (x > knee + 0.005f) {
            EXPECT_LT(y, x) << "bent from the knee on";
        }
        if (x > 0.0f && x <= 2.0f) {
            EXPECT_GT(y, previous) << "still rising at twice full scale: no flat top, which is clipping";
        }
        EXPECT_GE(y, previous) << "never turns back";
        EXPECT_LE(y - previous, 0.0101f) << "no step";
        EXPECT_LT(y, 1.0f);
        previous = y;
    }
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

TEST(Audio, AClipMadeWhenNeededIsMadeOnceAndAheadOnlyWhileADevicePlays) {
    World world;
    Audio& audio = world.audio();
    std::vector<std::string> made;
    auto maker = [&](const std::string& name) {
        return [&made, name] {
            made.push_back(name);
            return Clip(name, 4800, 48000);
        };
    };
    const Audio::SoundId a = audio.Add("a", maker("a")), b = audio.Add("b", maker("b")),
                         c = audio.Add("c", maker("c"));
    EXPECT_EQ(audio.Add("none", Audio::Maker{}), Audio::NO_SOUND);
    EXPECT_EQ(audio.Find("b"), b);
    EXPECT_EQ(audio.Name(c), "c");
    // Without a device the frames make nothing ahead; a play makes its clip at once.
    world.Frame(0.1f);
    EXPECT_TRUE(made.empty());
    const Audio::Voice voice = audio.Play(b);
    EXPECT_NE(voice, 0u);
    EXPECT_EQ(made, (std::vector<std::string>{"b"}));
    ASSERT_NE(audio.Clip(b), nullptr);
    EXPECT_EQ(audio.Clip(b)->samples.size(), 4800u);
    audio.Play(b);
    EXPECT_EQ(made.size(), 1u) << "made once";

    // With a device, one clip a frame, in order, skipping those already made.
    RecordingAudioOutput device(48000, 0.0);
    std::string error;
    ASSERT_TRUE(audio.SetOutput(&device, error));
    world.Frame(0.1f);
    EXPECT_EQ(made, (std::vector<std::string>{"b", "a"}));
    world.Frame(0.1f);
    EXPECT_EQ(made, (std::vector<std::string>{"b", "a", "c"}));
    world.Frame(0.1f);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_FALSE(audio.MakeAhead());
    EXPECT_NE(audio.Clip(a), nullptr);

    // Added again under a known name: the id stays, the new maker makes the next clip.
    EXPECT_EQ(audio.Add("a", maker("a2")), a);
    world.Frame(0.1f);
    EXPECT_EQ(made.back(), "a2");
    ASSERT_TRUE(audio.SetOutput(nullptr, error));
}

// A clip that holds one level: what the mixer does to it shows in every frame.
std::shared_ptr<const SoundClip> Flat(size_t length, float level = 0.5f, int rate = 48000) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = "flat";
    clip->sampleRate = rate;
    clip->samples.assign(length, SoundClip::ToSample(level));
    return clip;
}

TEST(AudioMixer, AStoppedVoiceFadesOverOneBlockInsteadOfClicking) {
    auto flat = Flat(48000);
    AudioMixer mixer;
    mixer.SetOutputRate(48000);
    mixer.Post(PlayCommand(*flat, 1, 1.0f, 1.0f, true));
    Pull(mixer, AudioMixer::BLOCK);
    AudioMixer::Command stop;
    stop.kind = AudioMixer::Command::Kind::Stop;
    stop.voice = 1;
    mixer.Post(stop);
    std::vector<float> fade = Pull(mixer, AudioMixer::BLOCK);
    const float level = SoundClip::ToLevel(SoundClip::ToSample(0.5f)),
                step = level / float(AudioMixer::BLOCK);
    EXPECT_NEAR(fade[0], level, 1e-5f) << "the fade starts where the sound was";
    EXPECT_NEAR(fade[2 * size_t(AudioMixer::BLOCK - 1)], step, 1e-4f) << "and ends next to silence";
    EXPECT_NEAR(fade[size_t(AudioMixer::BLOCK)], level - step * float(AudioMixer::BLOCK / 2), 1e-4f)
        << "falling in a straight line";
    for (size_t i = 2; i < fade.size(); i += 2) EXPECT_LT(fade[i], fade[i - 2]) << "frame " << i / 2;
    EXPECT_EQ(mixer.ActiveVoices(), 0) << "the voice ends with its fade";
    EXPECT_EQ(SoundingFrames(Pull(mixer, 64)), 0);

    // Another voice's stop leaves a voice alone; a change for a fading voice neither stops its fade
    // nor brings it back.
    mixer.Post(PlayCommand(*flat, 2, 1.0f, 1.0f, true));
    mixer.Post(stop);
    Pull(mixer, AudioMixer::BLOCK);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    stop.voice = 2;
    mixer.Post(stop);
    AudioMixer::Command set;
    set.kind = AudioMixer::Command::Kind::Set;
    set.voice = 2;
    mixer.Post(set);
    fade = Pull(mixer, AudioMixer::BLOCK);
    EXPECT_NEAR(fade[2 * size_t(AudioMixer::BLOCK - 1)], step, 1e-4f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, AChangedLevelOrPitchIsReachedOverOneBlock) {
    auto flat = Flat(48000);
    const float level = SoundClip::ToLevel(SoundClip::ToSample(0.5f));
    AudioMixer mixer;
    mixer.SetOutputRate(48000);
    mixer.Post(PlayCommand(*flat, 1, 1.0f, 1.0f, true));
    mixer.Post(PlayCommand(*flat, 2, 0.0f, 1.0f, true));
    Pull(mixer, AudioMixer::BLOCK);
    AudioMixer::Command set;
    set.kind = AudioMixer::Command::Kind::Set;
    set.voice = 1;
    set.gain = 0.5f;
    mixer.Post(set);
    std::vector<float> ramp = Pull(mixer, AudioMixer::BLOCK);
    EXPECT_NEAR(ramp[0], level, 1e-5f);
    EXPECT_NEAR(ramp[size_t(AudioMixer::BLOCK)], level * 0.75f, 1e-3f) << "halfway there";
    std::vector<float> after = Pull(mixer, 64);
    EXPECT_NEAR(after[0], level * 0.5f, 1e-5f) << "held at the new level; voice 2 stays silent";
    set.gain = -1.0f;
    mixer.Post(set);
    Pull(mixer, AudioMixer::BLOCK);
    EXPECT_EQ(SoundingFrames(Pull(mixer, 64)), 0) << "a level below zero is silence, not the sound inverted";
    EXPECT_EQ(mixer.ActiveVoices(), 2) << "a silent voice still holds its place";

    // Pitch: a tenth of a second (at half the device's rate) sent up an octave as it starts
    // takes one block to get there.
    auto tone = Clip("tone", 2400, 24000);
    AudioMixer pitched;
    pitched.SetOutputRate(48000);
    pitched.Post(PlayCommand(*tone, 1));
    set.voice = 1;
    set.gain = 1.0f;
    set.pitch = 2.0f;
    pitched.Post(set);
    // The first block advances 0.75 clip frames per frame on average, the rest one.
    const int expected = AudioMixer::BLOCK + (2400 - AudioMixer::BLOCK * 3 / 4);
    EXPECT_NEAR(SoundingFrames(Pull(pitched, 6000)), expected, 3);
}

TEST(AudioMixer, PanSharesTheVoiceBetweenTheSides) {
    const float level = SoundClip::ToLevel(SoundClip::ToSample(0.5f));
    const struct {
        float pan, left, right;
    } cases[] = {{0.0f, 1.0f, 1.0f},    {-1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 1.0f},
                 {-0.25f, 1.0f, 0.75f}, {-3.0f, 1.0f, 0.0f}, {7.0f, 0.0f, 1.0f}};
    auto flat = Flat(4800);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        AudioMixer mixer;
        mixer.SetOutputRate(48000);
        AudioMixer::Command play = PlayCommand(*flat, 1);
        play.pan = c.pan;
        mixer.Post(play);
        std::vector<float> out = Pull(mixer, 16);
        EXPECT_NEAR(out[0], level * c.left, 1e-5f);
        EXPECT_NEAR(out[1], level * c.right, 1e-5f);
    }
}

TEST(AudioMixer, PitchAndLevelBelowTheirFloorsNeitherStallNorInvert) {
    // A pitch of zero or below plays at the slowest speed, a hundredth: the voice still ends.
    auto shortFlat = Flat(48);
    for (float pitch : {0.0f, -2.0f}) {
        SCOPED_TRACE(pitch);
        AudioMixer mixer;
        mixer.SetOutputRate(48000);
        mixer.Post(PlayCommand(*shortFlat, 1, 1.0f, pitch));
        std::vector<float> out = Pull(mixer, 48 * 100 + AudioMixer::BLOCK);
        EXPECT_NEAR(SoundingFrames(out), 48 * 100, 2);
        EXPECT_EQ(mixer.ActiveVoices(), 0);
        EXPECT_GE(*std::min_element(out.begin(), out.end()), 0.0f);
    }
    AudioMixer mixer;
    mixer.Post(PlayCommand(*shortFlat, 1, -1.0f));
    EXPECT_EQ(SoundingFrames(Pull(mixer, 48)), 0) << "a negative level is silence";
    mixer.SetMasterGain(-1.0f);
    EXPECT_EQ(mixer.MasterGain(), 0.0f);
}

TEST(AudioMixer, TheVoiceNearestItsEndGivesWayWhateverItsLength) {
    // Sixteen flat one-shots of different levels fill every voice; a seventeenth takes
    // one voice's place, and the level missing from the sum tells which.
    const float unit = 0.002f;
    struct Case {
        const char* what;
        int startsFirst;  // this voice starts a block before the rest
        int shortClip;    // this voice's clip is a tenth of the others
        int givesWay;
    };
    const Case cases[] = {
        {"the one started first", 5, 0, 5},
        {"the shorter clip is further along though started later", 5, 9, 9},
    };
    auto longFlat = Flat(48000, 1.0f), shortFlat = Flat(4800, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer;
        mixer.SetOutputRate(48000);
        auto play = [&](int v) {
            mixer.Post(
                PlayCommand(v == c.shortClip ? *shortFlat : *longFlat, std::uint32_t(v), unit * float(v)));
        };
        play(c.startsFirst);
        Pull(mixer, AudioMixer::BLOCK);
        for (int v = 1; v <= AudioMixer::VOICES; ++v)
            if (v != c.startsFirst) play(v);
        Pull(mixer, AudioMixer::BLOCK);
        mixer.Post(PlayCommand(*longFlat, 99, 0.0f));
        const float sum = Pull(mixer, 16)[0];
        const float full = unit * float(AudioMixer::VOICES * (AudioMixer::VOICES + 1) / 2);
        EXPECT_NEAR((full - sum) / unit, float(c.givesWay), 0.01f);
        EXPECT_EQ(mixer.Dropped(), 0u);
    }
}

TEST(AudioMixer, ALoopCarriesItsPlaceAcrossTheSeamAndReadsBetweenSamples) {
    // A rising ramp played half as fast again: every frame lands between two samples,
    // and after each turn the place goes on from where it passed the end.
    auto ramp = std::make_shared<SoundClip>();
    ramp->sampleRate = 48000;
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(SoundClip::ToSample(0.005f * float(i)));
    AudioMixer mixer;
    mixer.SetOutputRate(48000);
    mixer.Post(PlayCommand(*ramp, 1, 1.0f, 1.5f, true));
    const std::vector<float> out = Pull(mixer, AudioMixer::BLOCK);
    int checked = 0;
    for (int frame = 0; frame < AudioMixer::BLOCK; ++frame) {
        const double place = std::fmod(1.5 * frame, 100.0);
        if (place >= 99.0) continue;  // between the last sample and the first
        EXPECT_NEAR(out[2 * size_t(frame)], 0.005 * place, 2e-4) << "frame " << frame;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST(AudioMixer, AVoiceKeepsItsPitchWhenTheOutputsRateChanges) {
    // A tenth of a second: half of it at 48 kHz, the rest at 24 kHz lasts 1200 frames there.
    auto tone = Clip("tone", 4800, 48000);
    AudioMixer mixer;
    mixer.SetOutputRate(48000);
    mixer.Post(PlayCommand(*tone, 1));
    Pull(mixer, 2400);
    mixer.SetOutputRate(24000);
    EXPECT_NEAR(SoundingFrames(Pull(mixer, 4800)), 1200, 2);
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

// Zero crossings a second over [from, to) seconds of a clip: twice its pitch for a tone.
double Crossings(const SoundClip& clip, double from, double to) {
    const auto a = size_t(from * clip.sampleRate),
               b = std::min(clip.samples.size(), size_t(to * clip.sampleRate));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return double(n) / (double(b - a) / clip.sampleRate);
}

// The largest level within 5 ms around a time: the envelope of a tone.
float LevelAt(const SoundClip& clip, double seconds) {
    const auto mid = long(seconds * clip.sampleRate), half = long(clip.sampleRate / 200);
    float peak = 0.0f;
    for (long i = std::max(0L, mid - half); i < std::min(long(clip.samples.size()), mid + half); ++i)
        peak = std::max(peak, std::fabs(clip.Level(size_t(i))));
    return peak;
}

SoundClip One(const SynthLayer& layer, float peak = 0.5f) {
    return Synth::Render({"one", {layer}, peak, 1}, 44100);
}

TEST(Synth, EachWaveHasItsShape) {
    // Held tones (no attack, no fall): the ratio of the mean square to the peak's square
    // and the mean tell the wave apart.
    const struct {
        SynthLayer::Wave wave;
        float duty;
        double power, mean;
    } cases[] = {{SynthLayer::Wave::Sine, 0.5f, 0.5, 0.0},
                 {SynthLayer::Wave::Square, 0.5f, 1.0, 0.0},
                 {SynthLayer::Wave::Square, 0.25f, 1.0, -0.5},
                 {SynthLayer::Wave::Triangle, 0.5f, 1.0 / 3.0, 0.0},
                 {SynthLayer::Wave::Saw, 0.5f, 1.0 / 3.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.wave) * 10 + int(c.duty * 4));
        const SoundClip clip = One({.wave = c.wave,
                                    .startHz = 441,
                                    .endHz = 441,
                                    .length = 0.5f,
                                    .attack = 0,
                                    .decay = 0,
                                    .duty = c.duty});
        double power = 0.0, mean = 0.0;
        for (size_t i = 0; i < clip.samples.size(); ++i) {
            power += double(clip.Level(i)) * clip.Level(i);
            mean += clip.Level(i);
        }
        EXPECT_NEAR(power / double(clip.samples.size()) / 0.25, c.power, 0.02);
        EXPECT_NEAR(mean / double(clip.samples.size()) / 0.5, c.mean, 0.02);
    }
    // The sine is a sine, starting upward; the saw rises and drops back.
    const SoundClip sine = One({.startHz = 441, .endHz = 441, .length = 0.1f, .attack = 0, .decay = 0});
    for (size_t i = 0; i < 400; ++i)
        EXPECT_NEAR(sine.Level(i), 0.5 * std::sin(2.0 * 3.14159265358979 * double(i) / 100.0), 0.002) << i;
    const SoundClip saw = One({.wave = SynthLayer::Wave::Saw,
                               .startHz = 441,
                               .endHz = 441,
                               .length = 0.1f,
                               .attack = 0,
                               .decay = 0});
    int rising = 0;
    for (size_t i = 1; i < saw.samples.size(); ++i) rising += saw.samples[i] > saw.samples[i - 1];
    EXPECT_GT(double(rising) / double(saw.samples.size()), 0.95);
}

TEST(Synth, APitchSweepRunsFromStartToEndExponentially) {
    const struct { float startHz, endHz; } cases[] = {{200, 3200}, {3200, 200}, {800, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startHz) + " to " + std::to_string(c.endHz));
        const SoundClip clip =
            One({.startHz = c.startHz, .endHz = c.endHz, .length = 0.4f, .attack = 0, .decay = 0});
        EXPECT_NEAR(Crossings(clip, 0.0, 0.02) / 2.0, c.startHz, 0.12 * c.startHz);
        EXPECT_NEAR(Crossings(clip, 0.38, 0.4) / 2.0, c.endHz, 0.12 * c.endHz);
        // Halfway through in time is halfway in octaves, not in hertz.
        const double middle = std::sqrt(double(c.startHz) * c.endHz);
        EXPECT_NEAR(Crossings(clip, 0.19, 0.21) / 2.0, middle, 0.08 * middle);
    }
}

TEST(Synth, TheEnvelopeRisesOverTheAttackAndFallsByItsDecay) {
    // 0.1 s up, 0.1 s down; halfway down a straight fall is at half, decay 2 at a quarter.
    const struct {
        float decay;
        float halfwayDown;
    } cases[] = {{0.0f, 1.0f}, {1.0f, 0.5f}, {2.0f, 0.25f}, {3.0f, 0.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decay);
        const SoundClip clip =
            One({.startHz = 2000, .endHz = 2000, .length = 0.2f, .attack = 0.1f, .decay = c.decay}, 1.0f);
        EXPECT_LT(LevelAt(clip, 0.0), 0.06f) << "starts from silence";
        EXPECT_NEAR(LevelAt(clip, 0.05), 0.5f, 0.06f) << "half way up";
        EXPECT_NEAR(LevelAt(clip, 0.1), 1.0f, 0.03f);
        EXPECT_NEAR(LevelAt(clip, 0.15), c.halfwayDown, 0.06f);
        if (c.decay > 0.0f) {
            EXPECT_LT(LevelAt(clip, 0.2), 0.06f) << "gone by the end";
        }
    }
}

TEST(Synth, ALayerStartsAtItsDelayAndTheSoundEndsWithItsLastLayer) {
    SynthRecipe recipe{"late",
                       {{.startHz = 1000, .endHz = 1000, .length = 0.05f},
                        {.startHz = 500, .endHz = 500, .delay = 0.15f, .length = 0.1f}},
                       0.5f,
                       1};
    EXPECT_FLOAT_EQ(Synth::Seconds(recipe), 0.25f);
    // The sound lasts until its longest-running layer ends, whichever comes last in the list.
    EXPECT_FLOAT_EQ(
        Synth::Seconds({"long first", {{.length = 0.3f}, {.delay = 0.05f, .length = 0.1f}}, 0.5f, 1}), 0.3f);
    const SoundClip clip = Synth::Render(recipe, 44100);
    EXPECT_EQ(clip.samples.size(), size_t(0.25 * 44100 + 0.5));
    const auto firstLate = size_t(0.15 * 44100);
    for (size_t i = size_t(0.05 * 44100) + 1; i < firstLate; ++i) ASSERT_EQ(clip.samples[i], 0) << i;
    EXPECT_GT(LevelAt(clip, 0.16), 0.2f);
    EXPECT_NEAR(Crossings(clip, 0.16, 0.2) / 2.0, 500.0, 40.0);
}

TEST(Synth, VibratoSwaysThePitchByItsDepthAtItsRate) {
    // 1 kHz swaying 5 % ten times a second: the pitch over each 20 ms runs between
    // about 950 and 1050 Hz.
    const SoundClip clip = One({.startHz = 1000,
                                .endHz = 1000,
                                .length = 0.5f,
                                .attack = 0,
                                .decay = 0,
                                .vibratoHz = 10,
                                .vibratoDepth = 0.05f});
    double lowest = 1e9, highest = 0.0;
    for (double t = 0.0; t < 0.48; t += 0.02) {
        const double hz = Crossings(clip, t, t + 0.02) / 2.0;
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    EXPECT_GT(highest - lowest, 60.0);
    EXPECT_LT(highest - lowest, 110.0);
    EXPECT_NEAR(Crossings(clip, 0.0, 0.5) / 2.0, 1000.0, 10.0) << "swaying round the pitch";
}

TEST(Synth, FiltersDarkenAndBrightenNoise) {
    // Zero crossings a second track the noise's brightness.
    const double open =
        Crossings(One({.wave = SynthLayer::Wave::Noise, .length = 0.5f, .decay = 0}), 0.0, 0.5);
    const double low = Crossings(
        One({.wave = SynthLayer::Wave::Noise, .length = 0.5f, .decay = 0, .lowpassHz = 800}), 0.0, 0.5);
    const double high = Crossings(
        One({.wave = SynthLayer::Wave::Noise, .length = 0.5f, .decay = 0, .highpassHz = 6000}), 0.0, 0.5);
    const double lowAtSix = Crossings(
        One({.wave = SynthLayer::Wave::Noise, .length = 0.5f, .decay = 0, .lowpassHz = 6000}), 0.0, 0.5);
    EXPECT_LT(low, 0.2 * open);
    EXPECT_GT(high, low * 4.0);
    EXPECT_GT(high, 1.5 * lowAtSix)
        << "a high-pass keeps the part above its cut-off, a low-pass the part below";
    // A falling cut-off darkens the sound as it goes.
    const SoundClip sweep = One({.wave = SynthLayer::Wave::Noise,
                                 .length = 0.5f,
                                 .decay = 0,
                                 .lowpassHz = 6000,
                                 .lowpassEndHz = 300});
    EXPECT_GT(Crossings(sweep, 0.0, 0.1), 4.0 * Crossings(sweep, 0.4, 0.5));
    // Cut-offs near half the rate, past where the filters hold steady, still give the
    // noise at its peak: held back, not blown up into silence.
    const SoundClip edge = One({.wave = SynthLayer::Wave::Noise,
                                .length = 0.5f,
                                .decay = 0,
                                .lowpassHz = 20000,
                                .highpassHz = 20000});
    int loudest = 0;
    for (std::int16_t v : edge.samples) loudest = std::max(loudest, std::abs(int(v)));
    EXPECT_NEAR(loudest, 0.5 * 32767, 2.0);
    EXPECT_GT(Crossings(edge, 0.0, 0.5), 0.25 * open);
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
