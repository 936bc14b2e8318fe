// The game's own scenes in a real window under a virtual display: taps go through
// SDL, the window's input feed and the tap picking; screenshots are checked by
// sampling pixels where the scenes put their grid, units and interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Windowed.h"
#include "battle/ObjectClicker.h"
#include "battle/StageController.h"
#include "content/GameContent.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "scenes/GameScenes.h"
#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

using windowrun::Bluish;
using windowrun::Png;
using windowrun::RunResult;
using windowrun::Shell;

bool Sandy(glm::ivec3 c) {
    return c.r > 170 && c.g > 130 && c.b > 80 && c.r > c.b + 40;
}
bool Dark(glm::ivec3 c) {
    return c.r < 60 && c.g < 60 && c.b < 90;
}
bool Gold(glm::ivec3 c) {
    return c.r > 200 && c.g > 160 && c.b < 110;
}
bool Grass(glm::ivec3 c) {
    return c.g > c.r + 25 && c.g > c.b + 25;
}
bool Road(glm::ivec3 c) {
    return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 16 && c.r > 50 && c.r < 140;
}

int Changed(const Png& a, const Png& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::ivec3 d = glm::abs(a.At(x, y) - b.At(x, y));
            n += (d.r + d.g + d.b > 60) ? 1 : 0;
        }
    return n;
}

class GameWindow : public windowrun::WindowFixture {
protected:
    GameWindow() : WindowFixture(3200, "krovela-game-window") {}
    RunResult Game(const std::string& args, const std::string& data = "data") {
        return Shell(_prefix + std::string(KROVELA_BINARY) + " " + args + " --data-dir " +
                     (_dir / data).string());
    }
};

TEST_F(GameWindow, BattleShowsGridSquadAndHudAndATapOnASoldierStartsItsAttack) {
    // Cell (1, 0), the middle of the squad's front row, seen by the battle camera of a
    // 3 x 3 level sits at (270, 577) on a 540 x 960 window.
    // Seeded runs draw the same squad and idle motion, so only the tap tells them apart.
    const std::string battle = "--scene Battle --seed 7 --frames 45 --screenshot ";
    ASSERT_EQ(Game(battle + (_dir / "still.png").string(), "a").status, 0);
    ASSERT_EQ(Game(battle + (_dir / "again.png").string(), "b").status, 0);
    ASSERT_EQ(Game("--taps 270,577@5 " + battle + (_dir / "tapped.png").string(), "c").status, 0);
    Png still = windowrun::Load(_dir / "still.png"), again = windowrun::Load(_dir / "again.png"),
        tapped = windowrun::Load(_dir / "tapped.png");
    ASSERT_EQ(still.width, 540);
    ASSERT_EQ(still.height, 960);
    // The squad's grid and its blue soldiers fill the lower middle of the screen.
    EXPECT_GT(still.Count(150, 520, 390, 760, Sandy), 2000);
    EXPECT_GT(still.Count(150, 500, 390, 760, Bluish), 3000);
    // The reserve counters sit in dark panels along the bottom; the level number is gold.
    EXPECT_GT(still.Count(40, 880, 500, 930, Dark), 5000);
    EXPECT_GT(still.Count(228, 25, 268, 65, Gold), 30);
    // The tapped group has left its cells: the front of the grid looks different,
    // while a second run without the tap looks the same.
    EXPECT_LT(Changed(still, again, 150, 480, 390, 640), 300);
    EXPECT_GT(Changed(still, tapped, 150, 480, 390, 640), 1500);
}

TEST_F(GameWindow, TheLargestSavedLevelNumberFitsBetweenTheCaptionAndTheSpeedButton) {
    fs::create_directories(_dir / "top");
    std::ofstream(_dir / "top" / "preferences.json") << "{\"Level\": 2147483647}";
    ASSERT_EQ(Game("--scene Battle --frames 5 --screenshot " + (_dir / "top.png").string(), "top").status, 0);
    Png top = windowrun::Load(_dir / "top.png");
    ASSERT_EQ(top.width, 540);
    // Ten gold digits right of the white caption, clear of the button at the top right.
    EXPECT_GT(top.Count(226, 25, 445, 65, Gold), 400);
    EXPECT_EQ(top.Count(0, 25, 226, 65, Gold), 0);
    EXPECT_EQ(top.Count(448, 10, 540, 80, Gold), 0);
}

TEST_F(GameWindow, MapAndSquadEditorDrawTheirScenes) {
    ASSERT_EQ(Game("--frames 30 --screenshot " + (_dir / "map.png").string()).status, 0);
    ASSERT_EQ(Game("--scene SquadEditor --frames 30 --screenshot " + (_dir / "squad.png").string()).status,
              0);
    Png map = windowrun::Load(_dir / "map.png"), squad = windowrun::Load(_dir / "squad.png");
    ASSERT_EQ(map.width, 540);
    // The map: grass around a road, the car on it.
    EXPECT_GT(map.Count(0, 0, 540, 960, Grass), 540 * 960 / 5);
    EXPECT_GT(map.Count(200, 100, 340, 700, Road), 20000);
    // The squad editor: a dark screen of cards, gold title, four kind icons.
    EXPECT_GT(squad.Count(0, 0, 540, 960, Dark), 540 * 960 / 3);
    EXPECT_GT(squad.Count(60, 40, 230, 90, Gold), 300);
}

// A picture that cannot be written (here past the file-size limit: stb alone
// would not notice a full disk either) is one line and a failed run.
TEST_F(GameWindow, AScreenshotThatCannotBeWrittenIsOneLineAndAFailedRun) {
    const fs::path shot = _dir / "shot.png";
    const RunResult r =
        Shell("ulimit -f 40 && " + _prefix + std::string(KROVELA_BINARY) + " --frames 3 --screenshot " +
              shot.string() + " --data-dir " + (_dir / "data").string());
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string says = "cannot write the screenshot to " + shot.string() + ": File too large";
    const size_t at = r.output.find(says);
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("screenshot", at + says.size()), std::string::npos) << "said once: " << r.output;
}

// "N frames presented" and the median frame interval from the frame statistics.
std::pair<int, double> PresentedAndInterval(const std::string& output) {
    const std::string presented = " frames presented", interval = "frame intervals ms: median ";
    size_t at = output.find(presented), from = output.rfind("; ", at);
    size_t at2 = output.find(interval);
    if (at == std::string::npos || from == std::string::npos || at2 == std::string::npos) return {-1, 0.0};
    return {std::atoi(output.c_str() + from + 2), std::atof(output.c_str() + at2 + interval.size())};
}

TEST_F(GameWindow, AStillScreenIsDrawnOnceAndRedrawnWhenSomethingChanges) {
    const std::string stats = "KROVELA_FRAME_STATS=1 ";
    // The squad editor at rest: drawn once, then it shows what it showed.
    RunResult rest = Shell(_prefix + stats + KROVELA_BINARY + " --scene SquadEditor --frames 90 --data-dir " +
                           (_dir / "rest").string() + " --screenshot " + (_dir / "rest.png").string());
    ASSERT_EQ(rest.status, 0) << rest.output;
    auto [restDrawn, restInterval] = PresentedAndInterval(rest.output);
    EXPECT_GE(restDrawn, 1) << rest.output;
    EXPECT_LE(restDrawn, 3) << rest.output;
    // The loop keeps to 60 frames a second even though nothing is drawn or swapped.
    EXPECT_GT(restInterval, 15.0) << rest.output;
    // The screenshot frame is drawn whatever happened before it.
    Png restShot = windowrun::Load(_dir / "rest.png");
    EXPECT_GT(restShot.Count(60, 40, 230, 90, Gold), 300);

    // A tap on the warrior's card: the press, the purchase and its animations are drawn.
    RunResult tapped = Shell(_prefix + stats + KROVELA_BINARY +
                             " --scene SquadEditor --frames 90 --taps '140,260@30' --data-dir " +
                             (_dir / "tapped").string());
    ASSERT_EQ(tapped.status, 0) << tapped.output;
    EXPECT_GT(PresentedAndInterval(tapped.output).first, restDrawn + 1) << tapped.output;

    // The battle's idle motion keeps every frame drawn.
    RunResult battle = Shell(_prefix + stats + KROVELA_BINARY + " --scene Battle --frames 40 --data-dir " +
                             (_dir / "battle").string());
    ASSERT_EQ(battle.status, 0) << battle.output;
    EXPECT_GE(PresentedAndInterval(battle.output).first, 38) << battle.output;
}

// Where glyphs and shapes get a program each, the picture is the same to the last
// bit; the extra draw calls show that the second way was the one taken.
TEST_F(GameWindow, GlyphsDrawnByAProgramOfTheirOwnLookTheSame) {
    auto drawCalls = [](const std::string& output) {
        const std::string mark = "last frame: ";
        size_t at = output.find(mark);
        return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + mark.size());
    };
    for (const char* scene : {"SquadEditor", "Battle"}) {
        SCOPED_TRACE(scene);
        int calls[2] = {0, 0};
        Png shots[2];
        for (int two = 0; two < 2; ++two) {
            const std::string name = std::string(scene) + (two ? "-two" : "-one");
            RunResult r =
                Shell(_prefix + "KROVELA_FRAME_STATS=1 KROVELA_UI_PROGRAMS=" + (two ? "two " : "one ") +
                      KROVELA_BINARY + " --scene " + scene + " --seed 7 --frames 30 --screenshot " +
                      (_dir / (name + ".png")).string() + " --data-dir " + (_dir / name).string());
            ASSERT_EQ(r.status, 0) << r.output;
            calls[two] = drawCalls(r.output);
            shots[two] = windowrun::Load(_dir / (name + ".png"));
        }
        ASSERT_EQ(shots[0].width, 540);
        EXPECT_TRUE(shots[0].rgba == shots[1].rgba);
        EXPECT_GT(calls[1], calls[0]);
    }
}

// A window made without depth (the world was expected to be scaled) still gets a
// world with depth: drawn off-screen at full size and copied in, it looks as when
// drawn straight into a window that has depth.
TEST_F(GameWindow, AWindowWithoutDepthShowsTheWorldAsOneWithDepth) {
    Png shots[2];
    for (int depth = 0; depth < 2; ++depth) {
        const std::string name = std::string("depth-") + (depth ? "1" : "0");
        RunResult r = Shell(_prefix + "KROVELA_FRAME_STATS=1 KROVELA_WINDOW_DEPTH=" + std::to_string(depth) +
                            " " + KROVELA_BINARY + " --scene Battle --seed 7 --frames 30 --screenshot " +
                            (_dir / (name + ".png")).string() + " --data-dir " + (_dir / name).string());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("world scale 1.00"), std::string::npos) << r.output;
        shots[depth] = windowrun::Load(_dir / (name + ".png"));
    }
    ASSERT_EQ(shots[0].width, 540);
    // The two depth formats may settle a few touching faces the other way.
    EXPECT_LT(Changed(shots[0], shots[1], 0, 0, 540, 960), 300);
    EXPECT_GT(shots[0].Count(150, 500, 390, 760, Bluish), 3000);
}

// The sun's shadows reach the ground: beside the squad and beside the enemies
// the picture is darker than the same seeded battle drawn without them.
TEST_F(GameWindow, TheSunsShadowsFallBesideTheSquadAndTheEnemies) {
    Png shots[2];
    for (int on = 0; on < 2; ++on) {
        const std::string name = std::string("shadows-") + (on ? "on" : "off");
        RunResult r = Shell(_prefix + "KROVELA_SHADOWS=" + std::to_string(on) + " " + KROVELA_BINARY +
                            " --scene Battle --seed 7 --frames 30 --screenshot " +
                            (_dir / (name + ".png")).string() + " --data-dir " + (_dir / name).string());
        ASSERT_EQ(r.status, 0) << r.output;
        shots[on] = windowrun::Load(_dir / (name + ".png"));
    }
    ASSERT_EQ(shots[0].width, 540);
    auto darkened = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                glm::ivec3 off = shots[0].At(x, y), on = shots[1].At(x, y);
                n += (off.r + off.g + off.b) - (on.r + on.g + on.b) > 60 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(darkened(150, 480, 420, 760), 3000) << "the squad's shadows";
    EXPECT_GT(darkened(150, 120, 420, 420), 3000) << "the enemies' shadows";
}

// The glyphs' distance fields are made once and kept in the data folder: the next
// launch reads them and draws the same, and a file that holds anything else is
// made again rather than trusted.
// Picking through the real window: the child below runs the battle in this test
// program with scripted taps and writes what the tap picking saw.
TEST_F(GameWindow, TapsThroughTheWindowReachTheFieldButNotThroughTheLeaveButton) {
    fs::path result = _dir / "picks.txt";
    std::string self = fs::read_symlink("/proc/self/exe").string();
    RunResult r = Shell(_prefix + "KROVELA_PICK_RESULT=" + result.string() +
                        " KROVELA_PICK_DATA=" + (_dir / "pick-data").string() + " " + self +
                        " --gtest_also_run_disabled_tests --gtest_filter=GameWindowChild.DISABLED_Picking");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(result);
    int onCell = -1, onLeave = -1;
    in >> onCell >> onLeave;
    EXPECT_EQ(onCell, 1) << "a tap on a soldier's cell reaches the tap picking once";
    EXPECT_EQ(onLeave, 0) << "a tap on the leave button stays in the interface";
}

TEST(GameWindowChild, DISABLED_Picking) {
    const char* result = std::getenv("KROVELA_PICK_RESULT");
    if (!result) GTEST_SKIP();
    engine::Log::SetStderrEnabled(false);
    engine::DataFolder::SetPath(std::getenv("KROVELA_PICK_DATA"));
    GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    engine::World world;
    GameScenes::Register(world, content);
    world.LoadSceneNow("Battle");

    int clicks = 0, clicksAtLeave = -1;
    auto id = ObjectClicker::OnClick.Add([&](engine::GameObject* g) {
        if (g && g->GetComponent<FieldCell>()) ++clicks;
    });
    app::WindowOptions options;
    options.frames = 30;
    options.fixedDeltaTime = 1.0f / 60.0f;
    // The leave button's centre (top left of the screen), then a soldier's cell.
    options.taps = {{glm::vec2(45.0f, 45.0f), 3}, {glm::vec2(270.0f, 577.0f), 20}};
    // The leave tap opened the dialog, which would swallow the next tap: close it first.
    options.beforeFrame = [&](engine::World& w, int frame) {
        if (frame == 19) {
            clicksAtLeave = clicks;
            if (engine::GameObject* menu = w.Find("MenuPanel")) menu->SetActive(false);
        }
    };
    int status = app::RunWindowed(world, options);
    ObjectClicker::OnClick.Remove(id);
    ASSERT_EQ(status, 0);
    std::ofstream(result) << (clicks - std::max(clicksAtLeave, 0)) << " " << clicksAtLeave << "\n";
}

}  // namespace
