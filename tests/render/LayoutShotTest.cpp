// The layout check in the real window: screens drawn, checked again at the
// window's own size, and their screenshots kept as test artefacts
// (test-artifacts/layout/<screen>-<w>x<h>.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Windowed.h"
#include "content/GameContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "render/TextMeasure.h"
#include "scenes/GameScenes.h"
#include "scenes/LayoutCheck.h"
#include "scenes/support/LayoutRun.h"
#include "support/WindowRun.h"

namespace {

namespace fs = std::filesystem;

using Shot = std::tuple<std::string, glm::ivec2>;

class LayoutShot : public windowrun::WindowFixture, public ::testing::WithParamInterface<Shot> {
protected:
    LayoutShot() : WindowFixture(4200, "krovela-layout-shot") {}
};

TEST_P(LayoutShot, DrawsTheScreenWithNothingCutCoveredOrTooSmall) {
    const auto& [state, viewport] = GetParam();
    const std::string size = std::to_string(viewport.x) + "x" + std::to_string(viewport.y);
    const fs::path shot = ArtifactFolder("layout") / (state + "-" + size + ".png");
    const fs::path faults = _dir / "faults.txt";
    fs::remove(shot);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    windowrun::RunResult r = windowrun::Shell(
        _prefix + "KROVELA_LAYOUT_STATE=" + state + " KROVELA_LAYOUT_SIZE=" + size +
        " KROVELA_LAYOUT_SHOT=" + shot.string() + " KROVELA_LAYOUT_FAULTS=" + faults.string() +
        " KROVELA_LAYOUT_DATA=" + (_dir / "data").string() + " " + self +
        " --gtest_also_run_disabled_tests --gtest_filter=LayoutShotChild.DISABLED_Run");
    ASSERT_EQ(r.status, 0) << r.output;
    const windowrun::Png png = windowrun::Load(shot);
    EXPECT_EQ(png.width, viewport.x);
    EXPECT_EQ(png.height, viewport.y);
    std::ifstream in(faults);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "") << state << " at " << size << " in the window:\n" << text.str();
}

// A window costs seconds here, so the suite shoots every screen on the common
// tall phone, and a few on the tablet and sideways; KROVELA_LAYOUT_ALL_SHOTS=1
// shoots the whole table (the headless check covers it every run).
std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    const bool all = std::getenv("KROVELA_LAYOUT_ALL_SHOTS") != nullptr;
    for (const glm::ivec2 v : LayoutCheck::Viewports())
        for (const std::string& state : LayoutCheck::States()) {
            const bool picked = v == glm::ivec2(390, 844) ||
                                (v == glm::ivec2(820, 1180) &&
                                 (state == "map" || state == "squad-editor" || state == "battle-turn")) ||
                                (v == glm::ivec2(844, 390) && state == "battle-turn");
            if (all || picked) shots.emplace_back(state, v);
        }
    return shots;
}

std::string Name(const ::testing::TestParamInfo<Shot>& info) {
    std::string state = std::get<0>(info.param);
    for (char& c : state)
        if (c == '-') c = '_';
    const glm::ivec2 v = std::get<1>(info.param);
    return state + "_" + std::to_string(v.x) + "x" + std::to_string(v.y);
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutShot, ::testing::ValuesIn(Shots()), Name);

// The game in a window of the asked size, brought to the screen before the first
// frame, checked and shot a few frames later.
TEST(LayoutShotChild, DISABLED_Run) {
    const char* state = std::getenv("KROVELA_LAYOUT_STATE");
    if (!state) GTEST_SKIP();
    engine::Log::SetStderrEnabled(false);
    engine::DataFolder::SetPath(std::getenv("KROVELA_LAYOUT_DATA"));
    engine::Random::Seed(7);
    std::string error;
    const std::optional<glm::ivec2> size = app::ParseSize(std::getenv("KROVELA_LAYOUT_SIZE"), error);
    ASSERT_TRUE(size) << error;
    GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    engine::World world;
    GameScenes::Register(world, content);

    app::WindowOptions options;
    options.width = size->x;
    options.height = size->y;
    options.frames = 4;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.screenshotPath = std::getenv("KROVELA_LAYOUT_SHOT");
    ASSERT_TRUE(render::InstallTextMeasure(options.fontPath, error)) << error;
    bool entered = false;
    std::ofstream faults(std::getenv("KROVELA_LAYOUT_FAULTS"));
    options.beforeFrame = [&](engine::World& w, int frame) {
        if (frame == 0) {
            w.input().SetScreenSize(glm::vec2(*size));
            entered = LayoutCheck::Enter(w, state, error);
        } else if (frame == 3) {
            for (const std::string& f : LayoutCheck::Check(w).faults) faults << f << "\n";
        }
    };
    ASSERT_EQ(app::RunWindowed(world, options), 0);
    EXPECT_TRUE(entered) << error;
}

}  // namespace
