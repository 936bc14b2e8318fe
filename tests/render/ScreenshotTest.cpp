// Screenshots of real windows under a virtual display (Xvfb, Mesa's software
// renderer). The showcase scene runs in a child copy of this test program; the
// game itself runs through the krovela binary. Without a display server the
// window tests skip.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Windowed.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "scenes/ModelShowcase.h"
#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

using windowrun::Bluish;
using windowrun::DisplayPrefix;
using windowrun::Load;
using windowrun::Png;
using windowrun::RunResult;
using windowrun::Shell;

// Margins between channels, not fixed levels, let a shaded red count as well as a lit one: (180,
// 60, 90) passes with 180 > 130 on both sides, while (120, 60, 60) fails because 120 is not above
// 130.
bool Reddish(glm::ivec3 c) {
    return c.r > c.g + 70 && c.r > c.b + 40;
}
// Green has to lead both other channels by more than 30, so the grey of (120, 130, 120) and a gold
// such as (230, 180, 60) both fail.
bool Greenish(glm::ivec3 c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}
bool NearWhite(glm::ivec3 c) {
    return c.r > 215 && c.g > 215 && c.b > 215;
}

// Shared by the tests that need a window. Each one starts a separate process through the shell and
// then judges its exit status, its output or the PNG it left in _dir.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        _prefix = DisplayPrefix();
        // Skipping here also keeps the test body from running, but TearDown still runs, with _dir
        // left empty.
        if (_prefix.empty()) GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests of one process reuse the name, which works because TearDown removes the folder
        // after each.
        _dir = fs::temp_directory_path() / ("krovela-shots-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override {
        if (!_dir.empty()) fs::remove_all(_dir);
    }

    // The showcase in a child copy of this program (see ShowcaseChild below).
    RunResult Showcase(const fs::path& shot, int frames, const std::string& taps = "",
                       const std::string& size = "", const std::string& extra = "") {
        // The quotes around the taps matter: several taps are joined by a semicolon, which the
        // shell would otherwise take as the end of the command. Empty taps and sizes are passed on
        // as empty values, which the child treats as not given. The extra settings go in unquoted,
        // so they must be NAME=value words without spaces.
        std::string env = "KROVELA_SHOWCASE_SHOT=" + shot.string() +
                          " KROVELA_SHOWCASE_FRAMES=" + std::to_string(frames) + " KROVELA_SHOWCASE_TAPS='" +
                          taps + "' KROVELA_SHOWCASE_SIZE='" + size + "' " + extra + " ";
        // The link resolves to the running binary, so parent and child are the same build wherever
        // the program was started from.
        std::string self = fs::read_symlink("/proc/self/exe").string();
        // Both flags are needed: the filter picks the one child test, and without the other flag
        // gtest would pass over it for its DISABLED_ prefix.
        return Shell(_prefix + env + self +
                     " --gtest_also_run_disabled_tests --gtest_filter=ShowcaseChild.DISABLED_Run");
    }

    std::string _prefix;
    fs::path _dir;
};

TEST_F(Screenshot, ShowcaseShowsBothSidesTheirColoursAndTheInterface) {
    fs::path shot = _dir / "showcase.png";
    RunResult r = Showcase(shot, 8);
    ASSERT_EQ(r.status, 0) << r.output;
    Png png = Load(shot);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    // The squad stands in the lower half in blue, the enemy above in red.
    EXPECT_GT(png.Count(140, 520, 400, 760, Bluish), 1500);
    EXPECT_GT(png.Count(140, 150, 400, 480, Reddish), 1500);
    // Guards against the sides standing in each other's place: with 1600 blue pixels in the lower
    // half, at most 399 may be red.
    EXPECT_LT(png.Count(140, 520, 400, 760, Reddish), png.Count(140, 520, 400, 760, Bluish) / 4);
    // Grass beside the lane, lit and not black.
    EXPECT_GT(png.Count(460, 300, 540, 700, Greenish), 4000);
    // "LEVEL 3" in white on the top bar, and the blue button at the bottom.
    EXPECT_GT(png.Count(90, 25, 200, 55, NearWhite), 80);
    // This same pixel is the tap counter of the tests below: blue untouched, green after one tap,
    // gold after two.
    EXPECT_TRUE(Bluish(png.At(200, 900)));
}

TEST_F(Screenshot, ScriptedTapClicksTheButton) {
    fs::path shot = _dir / "tap.png";
    // The casts give plain whole numbers, where to_string on a float would write six decimals into
    // the tap.
    std::string taps = std::to_string(int(ModelShowcase::BUTTON_X)) + "," +
                       std::to_string(int(ModelShowcase::BUTTON_Y)) + "@2";
    RunResult r = Showcase(shot, 6, taps);
    ASSERT_EQ(r.status, 0) << r.output;
    Png png = Load(shot);
    ASSERT_EQ(png.width, 540);
    EXPECT_TRUE(Greenish(png.At(200, 900)));
}

// Fixed levels, unlike the margins above: both red and green must be bright and blue low, so (230,
// 180, 60) passes and a white or a dark yellow does not.
bool Goldish(glm::ivec3 c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}

TEST_F(Screenshot, ScriptedTapsAreCountedOncePerTap) {
    fs::path shot = _dir / "twice.png";
    std::string at =
        std::to_string(int(ModelShowcase::BUTTON_X)) + "," + std::to_string(int(ModelShowcase::BUTTON_Y));
    // Two separate taps must bring the button to gold. A tap counted twice would show up in the
    // single-tap test instead, where the button has to be green.
    RunResult r = Showcase(shot, 8, at + "@1;" + at + "@4");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Goldish(Load(shot).At(200, 900)));
}

// Window events as SDL delivers them: the first touch is the pointer (with the
// touch's mouse copy ignored), and the mouse works on its own.
TEST_F(Screenshot, TouchAndMouseEventsReachTheButtonOnce) {
    for (const char* source : {"touch", "mouse"}) {
        fs::path shot = _dir / (std::string(source) + ".png");
        RunResult r = Showcase(shot, 8, "", "", std::string("KROVELA_SHOWCASE_EVENTS=") + source);
        ASSERT_EQ(r.status, 0) << source << ": " << r.output;
        glm::ivec3 c = Load(shot).At(200, 900);
        // Green means exactly one click arrived. No click would leave the button blue, and a
        // second one, from the other finger or the mouse copy, would turn it gold.
        EXPECT_TRUE(Greenish(c)) << source << ": " << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(Screenshot, WindowSizeDecidesTheImageAndTheInterfaceScales) {
    fs::path shot = _dir / "small.png";
    RunResult r = Showcase(shot, 3, "", "300x400");
    ASSERT_EQ(r.status, 0) << r.output;
    Png png = Load(shot);
    EXPECT_EQ(png.width, 300);
    EXPECT_EQ(png.height, 400);
    // The button keeps its place at the bottom middle, smaller.
    EXPECT_TRUE(Bluish(png.At(150, 375)));
}

TEST_F(Screenshot, ResizingMidRunKeepsDrawingAtTheNewSize) {
    fs::path shot = _dir / "resized.png";
    // The request reads as frame, colon, new size. Asking at frame 3 of 8 leaves several frames to
    // be drawn at the new size before the picture is taken.
    RunResult r = Showcase(shot, 8, "", "", "KROVELA_SHOWCASE_RESIZE=3:360x640");
    ASSERT_EQ(r.status, 0) << r.output;
    Png png = Load(shot);
    ASSERT_EQ(png.width, 360);
    ASSERT_EQ(png.height, 640);
    // The interface follows the new size: the button still sits at the bottom middle.
    EXPECT_TRUE(Bluish(png.At(133, 600)));
    EXPECT_GT(png.Count(90, 340, 270, 510, Bluish), 500);
}

TEST_F(Screenshot, MissingOrBrokenFontIsOneClearMessage) {
    // Opening and closing the stream is enough to create a file of no bytes, which can be read but
    // holds no font.
    std::ofstream(_dir / "empty.ttf").close();
    std::ofstream(_dir / "text.ttf") << "not a font at all, only words\n";
    // Two ways to fail, each with its own message: a missing file or a folder cannot be read at
    // all, while the empty and the text file are read and then rejected for their contents.
    const struct {
        std::string path, message;
    } cases[] = {
        {"/nonexistent/font.ttf", "cannot read the font /nonexistent/font.ttf"},
        {(_dir / "empty.ttf").string(), "is not a readable TrueType font"},
        {(_dir / "text.ttf").string(), "is not a readable TrueType font"},
        {_dir.string(), "cannot read the font " + _dir.string()},
    };
    for (const auto& c : cases) {
        RunResult r = Showcase(_dir / "x.png", 2, "", "", "KROVELA_SHOWCASE_FONT=" + c.path);
        // The child hands on the status of RunWindowed unchanged. A 2 is telling, since a failed
        // gtest run ends with 1.
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(Screenshot, UnwritableScreenshotIsAFailure) {
    RunResult r = Showcase("/nonexistent-dir/x.png", 2);
    EXPECT_EQ(r.status, 1) << r.output;
    // Status 1 alone could also come from a failed check inside the child, so the message is what
    // proves the reason.
    EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;
}

TEST_F(Screenshot, GameBinaryDrawsTheBattle) {
    fs::path shot = _dir / "battle.png";
    fs::path data = _dir / "data";
    // A data folder inside _dir gives the game a fresh start and is deleted along with the
    // pictures.
    RunResult r = Shell(_prefix + std::string(KROVELA_BINARY) + " --scene Battle --frames 20 --data-dir " +
                        data.string() + " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    Png png = Load(shot);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    // Something was drawn: neither one colour nor black.
    int lit = png.Count(0, 0, 540, 960, [](glm::ivec3 c) { return c.r + c.g + c.b > 120; });
    // Half of the 518400 pixels, so 259200, must be brighter than near black. One flat bright
    // colour would pass this, which is why the blue pixels are counted as well.
    EXPECT_GT(lit, 540 * 960 / 2);
    EXPECT_GT(png.Count(0, 0, 540, 960, Bluish), 200);
}

TEST_F(Screenshot, StatsTellTheStartUpAndTheFrameTimes) {
    RunResult r =
        Shell(_prefix + "KROVELA_STARTUP_STATS=1 KROVELA_FRAME_STATS=1 " + std::string(KROVELA_BINARY) +
              " --scene Battle --frames 5 --data-dir " + (_dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string startup = "first frame presented ";
    size_t at = r.output.find(startup);
    ASSERT_NE(at, std::string::npos) << r.output;
    // A time the kernel vouches for: more than nothing, less than a minute.
    double ms = std::atof(r.output.c_str() + at + startup.size());
    // atof starts right behind the phrase and stops at the first character that is no part of a
    // number. It gives 0 when there is no number at all, so this line also catches a missing time.
    EXPECT_GT(ms, 0.0) << r.output;
    EXPECT_LT(ms, 60000.0) << r.output;
    // The count has to match the --frames 5 given above.
    EXPECT_NE(r.output.find("5 frames, update+draw CPU ms"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("thread CPU ms: median"), std::string::npos) << r.output;
}

TEST_F(Screenshot, FullscreenFillsTheDisplay) {
    fs::path shot = _dir / "full.png";
    RunResult r =
        Shell(_prefix + std::string(KROVELA_BINARY) + " --scene Battle --fullscreen --frames 4 --data-dir " +
              (_dir / "data").string() + " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    Png png = Load(shot);
    // The virtual display is 1080 x 1920, and the picture covers all of it.
    ASSERT_EQ(png.width, 1080);
    ASSERT_EQ(png.height, 1920);
    // The area lies at the right of x = 800, beyond what a picture 540 wide left in the upper left
    // corner would reach. 60000 of its 84000 pixels is about 71 percent.
    EXPECT_GT(png.Count(800, 100, 1080, 400, [](glm::ivec3 c) { return c.r + c.g + c.b > 120; }), 60000);
}

// A plain test without the fixture, so it runs on machines with no display too, where the window
// tests skip.
TEST(NoDisplay, TheGameSaysSoAndExitsWithTwo) {
    // The variables are removed for this one command only, so that SDL finds no display even when
    // the tests themselves have one.
    RunResult r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                        std::string(KROVELA_BINARY) + " --scene Battle --frames 1");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

// The child side of the showcase runs: only run on request from the tests above.
TEST(ShowcaseChild, DISABLED_Run) {
    const char* shot = std::getenv("KROVELA_SHOWCASE_SHOT");
    // Running all disabled tests by hand would reach this one without a parent; the missing
    // variable then makes it skip.
    if (!shot) GTEST_SKIP();
    engine::World world;
    ModelShowcase::Register(world);
    world.LoadSceneNow(ModelShowcase::SCENE);
    app::WindowOptions options;
    // Showcase sets this in every call along with the screenshot path, so it is read without a
    // null check.
    options.frames = std::atoi(std::getenv("KROVELA_SHOWCASE_FRAMES"));
    options.screenshotPath = shot;
    // A fixed step ties the scene's time to the frame count, however slow the renderer is: 8
    // frames are always 8/60 of a second.
    options.fixedDeltaTime = 1.0f / 60.0f;
    std::string error;
    const char* taps = std::getenv("KROVELA_SHOWCASE_TAPS");
    if (taps && *taps) options.taps = app::ParseTaps(taps, error).value();
    const char* size = std::getenv("KROVELA_SHOWCASE_SIZE");
    if (size && *size) {
        // value() throws on a size that cannot be parsed, which gtest turns into a failed test and
        // so into a nonzero status for the parent.
        glm::ivec2 s = app::ParseSize(size, error).value();
        options.width = s.x;
        options.height = s.y;
    }
    if (const char* font = std::getenv("KROVELA_SHOWCASE_FONT")) options.fontPath = font;
    if (const char* resize = std::getenv("KROVELA_SHOWCASE_RESIZE")) {
        std::string request = resize;
        // For "3:360x640" the part before the colon gives frame 3 and the rest the size 360 x 640.
        int at = std::atoi(request.substr(0, request.find(':')).c_str());
        glm::ivec2 to = app::ParseSize(request.substr(request.find(':') + 1), error).value();
        // Captured by value because the callback is called from RunWindowed, after this block and
        // its variables are gone.
        options.beforeFrame = [at, to](engine::World& w, int frame) {
            if (frame == at && w.platform()) w.platform()->SetWindowSize(to);
        };
    }
    // This sets the same callback as the resize above and would replace it, so a run can ask for
    // one of the two.
    if (const char* events = std::getenv("KROVELA_SHOWCASE_EVENTS")) {
        bool touch = std::string(events) == "touch";
        options.beforeFrame = [touch](engine::World&, int frame) {
            const float x = ModelShowcase::BUTTON_X, y = ModelShowcase::BUTTON_Y;
            // SDL gives touch positions as fractions of the window, from 0 to 1, hence the
            // division by 540 and 960 below. The mouse helper uses window pixels instead.
            auto finger = [&](Uint32 type, SDL_FingerID id, float fx, float fy) {
                SDL_Event e{};
                e.type = type;
                e.tfinger.fingerId = id;
                e.tfinger.x = fx;
                e.tfinger.y = fy;
                SDL_PushEvent(&e);
            };
            auto mouse = [&](Uint32 type, Uint32 which) {
                SDL_Event e{};
                e.type = type;
                e.button.which = which;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = int(x);
                e.button.y = int(y);
                SDL_PushEvent(&e);
            };
            // Press and release fall on different frames, so the button is seen held before it is
            // let go.
            if (!touch) {
                if (frame == 2) mouse(SDL_MOUSEBUTTONDOWN, 0);
                if (frame == 3) mouse(SDL_MOUSEBUTTONUP, 0);
                return;
            }
            // The first finger taps the button while a second one rests elsewhere.
            if (frame == 2) {
                // Order matters here: finger 7 goes down first and so becomes the pointer, and
                // finger 8 must not take over.
                finger(SDL_FINGERDOWN, 7, x / 540.0f, y / 960.0f);
                finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
            }
            if (frame == 3) {
                // The resting finger is lifted before the pointer, and this must not end the
                // pointer's press. The click is completed by finger 7 on the next line.
                finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
                finger(SDL_FINGERUP, 7, x / 540.0f, y / 960.0f);
            }
            // The mouse copy a touch screen may send, however late, is not a second tap.
            if (frame == 4) mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
            if (frame == 5) mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
        };
    }
    int status = app::RunWindowed(world, options);
    std::fflush(stderr);
    // Leaves at once with the window's own status, without gtest's summary or any destructors.
    // _Exit need not flush streams, hence the flush above for the messages the parent searches
    // for.
    std::_Exit(status);
}

}  // namespace
