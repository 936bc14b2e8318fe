// The scripted tour used for smoke runs of the headless game.
#include <sstream>

#include "game/SquadDataStorage.h"
#include "scenes/testing/TourScript.h"
#include "squad/SquadEditorController.h"
#include "support/BattleFixture.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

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
    // Only the last expectation is wrong: the tour has returned to Map by then. Run must therefore
    // give 1, and the message must name both the expected scene and the one found.
    ASSERT_TRUE(steps) << error;
    std::ostringstream out;
    EXPECT_EQ(TourScript::Run(World(), *steps, out), 1) << out.str();
    EXPECT_NE(out.str().find("expected scene Battle, found Map"), std::string::npos) << out.str();
}

TEST_F(TourScriptRun, BuyTapsThroughTheEditorUntilNothingIsAffordable) {
    SetSquad(
        "{\"list\":[{\"UnitType\":1,\"Count\":5,\"Upgrade\":0},{\"UnitType\":2,\"Count\":5,\"Upgrade\":2}]}");
    engine::Preferences::SetInt("Money", 1000);
    engine::Preferences::Save();
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    harness = std::make_unique<engine::testing::Harness>();
    GameScenes::Register(harness->world(), *content);
    harness->LoadScene("SquadEditor");
    std::string error;
    auto steps = TourScript::Parse("buy\n", error);
    ASSERT_TRUE(steps) << error;
    std::ostringstream out;
    ASSERT_EQ(TourScript::Run(World(), *steps, out), 0) << out.str();

    // What was bought is saved: the money went on levels, and nothing left is affordable.
    std::vector<SquadData> squad = *SquadDataStorage::LoadData();
    // The default of -1 cannot pass for a balance, so a missing entry fails the comparison below.
    const int money = engine::Preferences::GetInt("Money", -1);
    int spent = 0, levels = 0;
    for (const SquadData& entry : squad) {
        const UnitSettings* unit = content->AllUnits.GetUnitSettingsByType(entry.UnitType);
        // Counts only levels bought during the run, since the archers start at Upgrade 2. If they
        // end at 4, the loop adds the prices of levels 3 and 4, and two levels are counted.
        const int from = entry.UnitType == ::UnitType::Archer ? 2 : 0;
        for (int level = from + 1; level <= entry.Upgrade; ++level) spent += unit->GetUpgradePrice(level);
        levels += entry.Upgrade - from;
    }
    // Without at least one purchase the balance check would hold trivially, with nothing spent and
    // 1000 left.
    EXPECT_GT(levels, 0);
    EXPECT_EQ(money, 1000 - spent);
    EXPECT_NE(out.str().find("bought " + std::to_string(levels)), std::string::npos) << out.str();
    EXPECT_EQ(SquadEditorController::CheapestAffordable(squad, content->AllUnits, money), nullptr);
}

}  // namespace
