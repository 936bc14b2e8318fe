// The windowed start as a player meets it when something is wrong: the world is
// built on a thread while the window opens, so a fault of either (broken content,
// an unknown scene, no window to be had) must still be said once and end the
// game with status 2, however the two finish against each other, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

using windowrun::RunResult;
using windowrun::Shell;

class WindowStart : public windowrun::WindowFixture {
protected:
    WindowStart() : WindowFixture(4000, "krovela-window-start") {}
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        // A copy of the shipped content with its main settings cut short.
        fs::copy(fs::path(KROVELA_SOURCE_DIR) / "content", _dir / "broken", fs::copy_options::recursive);
        std::ofstream(_dir / "broken" / "MainConfig.json", std::ios::trunc) << "{\"grid\": [";
    }
    std::string Game(const std::string& args) const {
        return std::string(KROVELA_BINARY) + " --scene Battle --frames 2 --data-dir " +
               (_dir / "data").string() + " " + args;
    }
    std::string Broken() const { return "--content-dir " + (_dir / "broken").string(); }
};

TEST_F(WindowStart, AFaultOfTheWorldOrTheWindowIsSaidOnceAndEndsWithTwo) {
    const std::string brokenSays = "krovela: the content is broken, the game cannot start: ";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    // SDL's dummy driver starts the video (so the world's build starts beside it)
    // and then cannot make a GL window: the window fails while the build runs.
    const std::string noGlWindow = noDisplay + "SDL_VIDEODRIVER=dummy ";
    struct Case {
        std::string name, command, says, notSays;
    };
    for (const Case& c : {
             Case{"broken content in a window", _prefix + Game(Broken()), brokenSays, "first frame"},
             Case{"broken content by the environment",
                  _prefix + "KROVELA_CONTENT_DIR=" + (_dir / "broken").string() + " " + Game(""), brokenSays,
                  "first frame"},
             Case{"unknown scene in a window", _prefix + Game("--scene Nowhere"),
                  "krovela: unknown scene \"Nowhere\" (", "first frame"},
             Case{"no display, broken content", noDisplay + Game(Broken()), brokenSays, "no display"},
             Case{"no display, unknown scene", noDisplay + Game("--scene Nowhere"), "unknown scene",
                  "no display"},
             Case{"no GL window while the world is built", noGlWindow + Game(""),
                  "cannot create an OpenGL 3.3 core context", "content is broken"},
             Case{"no GL window, broken content", noGlWindow + Game(Broken()), brokenSays, "OpenGL"},
         }) {
        SCOPED_TRACE(c.name);
        const RunResult r = Shell("KROVELA_STARTUP_STATS=1 " + c.command);
        EXPECT_EQ(r.status, 2) << r.output;
        const size_t at = r.output.find(c.says);
        ASSERT_NE(at, std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(c.says, at + 1), std::string::npos) << "said once: " << r.output;
        EXPECT_EQ(r.output.find(c.notSays), std::string::npos) << r.output;
    }
}

}  // namespace
