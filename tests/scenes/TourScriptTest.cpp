// The scripted tour used for smoke runs of the headless game.
#include <sstream>

#include "scenes/testing/TourScript.h"
#include "support/BattleFixture.h"

namespace {

TEST(TourScriptParse, ReadsStepsAndNamesTheLineItCannotRead) {
    std::string error;
    auto steps = TourScript::Parse("# a tour\nwait 1.5\njoystick 0 1\njoystick off\ntap 10 20\nbot\n", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ((*steps)[1].command, "joystick");
    EXPECT_EQ((*steps)[1].line, 3);

    struct Case {
        const char* text;
        const char* line;
    } bad[] = {{"wait\n", "line 1"},
               {"wait soon\n", "line 1"},
               {"frames 3\nfly 1 2\n", "line 2"},
               {"joystick 1\n", "line 1"},
               {"tap 1 nan\n", "line 1"}};
    for (const Case& c : bad) {
        EXPECT_FALSE(TourScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

class TourScriptRun : public BattleFixture {};

TEST_F(TourScriptRun, GoesToTheSquadEditorAndBackAndFailsOnAWrongExpectation) {
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    harness = std::make_unique<engine::testing::Harness>();
    GameScenes::Register(harness->world(), *content);
    harness->LoadScene("Map");
    std::string error;
    auto steps = TourScript::Parse(
        "expect-scene Map\ntapon SquadButton\nuntil-scene SquadEditor 2\n"
        "tapon LeaveButton\nuntil-scene Map 2\nexpect-scene Battle\n",
        error);
    ASSERT_TRUE(steps) << error;
    std::ostringstream out;
    EXPECT_EQ(TourScript::Run(World(), *steps, out), 1) << out.str();
    EXPECT_NE(out.str().find("expected scene Battle, found Map"), std::string::npos) << out.str();
}

}  // namespace
