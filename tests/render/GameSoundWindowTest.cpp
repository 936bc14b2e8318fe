// The game's sound through SDL's real audio path: under a virtual display with
// SDL's disk driver, which writes the mixed output to a file as a device would
// play it (32-bit float stereo, as the game opens the device).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

struct Heard {
    size_t frames = 0;
    double energy = 0.0;  // sum of the squared samples
    double rms = 0.0;
    float peak = 0.0f;
};

Heard Listen(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    Heard h;
    h.frames = samples.size() / 2;
    double sum = 0.0;
    for (float s : samples) {
        sum += double(s) * s;
        h.peak = std::max(h.peak, std::fabs(s));
    }
    h.energy = sum;
    h.rms = samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
    return h;
}

class GameSoundWindow : public windowrun::WindowFixture {
protected:
    GameSoundWindow() : WindowFixture(2200, "krovela-sound-window") {}
    windowrun::RunResult Game(const std::string& env, const std::string& args, const std::string& data) {
        return windowrun::Shell(_prefix + "env " + env + " " + std::string(KROVELA_BINARY) + " " + args +
                                " --data-dir " + (_dir / data).string());
    }
};

TEST_F(GameSoundWindow, ATapOnASoldierIsHeardThroughTheAudioDevice) {
    // Cell (1, 0) of the squad sits at (270, 577) on a 540 x 960 window.
    const std::string battle = "--scene Battle --seed 7 --frames 120";
    const fs::path quiet = _dir / "quiet.raw", tapped = _dir / "tapped.raw";
    auto r = Game("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + quiet.string(), battle, "a");
    ASSERT_EQ(r.status, 0) << r.output;
    r = Game("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + tapped.string(), "--taps 270,577@5 " + battle, "b");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("no sound"), std::string::npos) << r.output;

    const Heard still = Listen(quiet), heard = Listen(tapped);
    // Two seconds of game at 60 frames a second, played in real time.
    EXPECT_GT(heard.frames, 48000u);
    EXPECT_LT(still.peak, 0.01f) << "a battle nobody taps is quiet";
    EXPECT_GT(heard.peak, 0.2f);
    EXPECT_GT(heard.rms, 0.01);
    EXPECT_LT(heard.peak, 1.0f);

    // The device opens once the first frame is on screen: a sound of the very
    // first frame waits for it and is heard whole, from the start of the stream.
    const fs::path first = _dir / "first.raw";
    r = Game("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + first.string(), "--taps 270,577@0 " + battle, "c");
    ASSERT_EQ(r.status, 0) << r.output;
    const Heard early = Listen(first);
    EXPECT_NEAR(early.energy, heard.energy, heard.energy * 0.01);
}

TEST_F(GameSoundWindow, TheWindowStartsWithoutAnyAudioDevice) {
    auto r = Game("SDL_AUDIODRIVER=no-such-driver", "--scene Battle --frames 10 --taps 270,577@2", "d");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no sound"), std::string::npos) << "the player is told why it is silent";
    EXPECT_NE(r.output.find("plays silently"), std::string::npos) << r.output;
}

}  // namespace
