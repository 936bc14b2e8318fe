// The lines about what a level brings in for the first time, in the real battle scene:
// found from the levels' formations, shown on the first level that has the thing and
// on no later one, one per turn, remembered in the save; none in the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/FirstSightHints.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Texts.h"
#include "support/BattleFixture.h"

namespace {

std::string Level(const std::string& formation, bool wall = false) {
    return std::string("{\"FieldSize\": [3, 3], \"Stages\": [{\"HasWall\": ") + (wall ? "true" : "false") +
           ", \"Formation\": " + formation + "}]}";
}

// A field of warriors and as many again in reserve, so that the squad outlasts a turn.
constexpr const char* WARRIORS = "{\"list\":[{\"UnitType\":1,\"Count\":18,\"Upgrade\":0}]}";

class FirstSightHintsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // An enemy no attack fells, so that a battle outlasts its turns.
        std::ifstream in(ContentDir() / "enemies.json");
        nlohmann::json enemies = nlohmann::json::parse(in);
        enemies["Templates"].push_back(
            {{"Name", "Keep"}, {"Kind", "NoType"}, {"_health", 100000}, {"Model", "brute"}});
        std::ofstream(ContentDir() / "enemies.json") << enemies.dump();
        // Goblins only; an archer (the first enemy to strike back) among keeps; a chest
        // beside an archer; an archer behind a wall; then an archer and a chest again.
        UseLevels({Level("[[\"Goblin\", null, null], [null, null, null], [null, null, null]]"),
                   Level("[[\"Archer\", \"Keep\", \"Keep\"], [\"Keep\", \"Keep\", \"Keep\"], [\"Keep\", "
                         "\"Keep\", \"Keep\"]]"),
                   Level("[[\"Archer\", \"Chest\", null], [null, null, null], [null, null, null]]"),
                   Level("[[\"Archer\", null, null], [null, null, null], [null, null, null]]", true),
                   Level("[[\"Archer\", \"Chest\", null], [null, null, null], [null, null, null]]", true)});
        SetSquad(WARRIORS);
    }

    FirstSightHints* Hints() { return World().FindObjectOfType<FirstSightHints>(); }

    // Every line the battle at this level has to show, the one on show first.
    std::vector<std::string> LinesAt(int level) {
        SetLevel(level);
        StartBattle();
        harness->Step(2);
        std::vector<std::string> lines;
        FirstSightHints* hints = Hints();
        if (!hints->Shown().empty()) lines.push_back(hints->Shown());
        lines.insert(lines.end(), hints->Pending().begin(), hints->Pending().end());
        return lines;
    }
};

TEST_F(FirstSightHintsTest, EachLineShowsOnTheFirstLevelWithItsThingAndOnNoLaterOne) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LinesAt(0), Lines{});
    EXPECT_EQ(LinesAt(1), (Lines{"strike_back", "enemy_archer"}));
    // The line on show is the table's text, on a shown panel.
    EXPECT_TRUE(Hints()->_panel->ActiveSelf());
    EXPECT_EQ(Hints()->_text->text, engine::Texts::Get("first_sight_strike_back"));
    EXPECT_EQ(LinesAt(2), Lines{"chest"});
    EXPECT_EQ(LinesAt(3), Lines{"wall"});
    EXPECT_EQ(LinesAt(4), Lines{});
    // A generated level teaches only what no authored level holds (kinds of the pool).
    const Lines generated = LinesAt(5);
    Lines expected;
    for (const std::string& thing : FirstSightHints::ThingsIn(*battle->CurrentLevel(), *content))
        if (FirstSightHints::FirstLevelOf(thing, *content) < 0) expected.push_back(thing);
    EXPECT_EQ(generated, expected);
    EXPECT_EQ(FirstSightHints::FirstLevelOf("wall", *content), 3);
    EXPECT_EQ(FirstSightHints::FirstLevelOf("cannon", *content), -1);
}

// A line shown is remembered: a retry of the level, or the game started again, shows
// it no more; one never shown still comes.
TEST_F(FirstSightHintsTest, ALineIsShownOnceAndTheSaveRemembersIt) {
    SetLevel(1);
    StartBattle();
    harness->Step(2);
    ASSERT_EQ(Hints()->Shown(), "strike_back");
    // The next line waits for the next turn; the game ends before it.
    manager->GameOver(false);
    harness->Step(2);
    EXPECT_FALSE(Hints()->_panel->ActiveSelf()) << "the result hides the line";

    engine::Preferences::Reset();  // the game started again, from what is on disk
    EXPECT_EQ(LinesAt(1), std::vector<std::string>{"enemy_archer"});
    EXPECT_EQ(LinesAt(1), std::vector<std::string>{});
}

TEST_F(FirstSightHintsTest, ALineGoesWithTheTapAndTheNextComesWhenTheSquadIsReadyAgain) {
    SetLevel(1);
    StartBattle();
    harness->Step(2);
    ASSERT_EQ(Hints()->Shown(), "strike_back");
    TapCell(PlayerCell(0, 0));
    harness->Step(2);
    ASSERT_TRUE(stage->IsTurnInProgress());
    EXPECT_FALSE(Hints()->_panel->ActiveSelf());
    ASSERT_TRUE(WaitForTurnEnd());
    harness->Step(1);
    EXPECT_EQ(Hints()->Shown(), "enemy_archer");
    EXPECT_TRUE(Hints()->_panel->ActiveSelf());
    EXPECT_EQ(Hints()->_text->text, engine::Texts::Get("first_sight_enemy_archer"));
}

// The shipped campaign played level after level: the tutorial keeps its own guided
// line and shows none of these, and every thing its formations hold is taught exactly
// once, as are the squad's knights.
TEST_F(FirstSightHintsTest, TheShippedCampaignTeachesEveryThingItHoldsOnceAndNoneInTheTutorial) {
    std::filesystem::copy(std::filesystem::path(KROVELA_SOURCE_DIR) / "content" / "AllLevelsSettings.json",
                          ContentDir() / "AllLevelsSettings.json",
                          std::filesystem::copy_options::overwrite_existing);
    engine::Preferences::DeleteKey("Squad");
    engine::Preferences::Save();
    EXPECT_EQ(LinesAt(0), std::vector<std::string>{});
    // A player who sees every line a level has: one per turn, as the turns come.
    std::map<std::string, int> taught;
    const int levels = static_cast<int>(content->AllLevels.Levels.size());
    for (int level = 1; level < levels; ++level)
        for (const std::string& thing : LinesAt(level)) {
            ++taught[thing];
            engine::Preferences::SetInt(FirstSightHints::SaveKey(thing), 1);
        }
    std::map<std::string, int> held = {{"knight", 1}};
    for (int level = 1; level < levels; ++level)
        for (const std::string& thing :
             FirstSightHints::ThingsIn(*content->AllLevels.Levels[level], *content))
            held[thing] = 1;
    EXPECT_EQ(taught, held);
}

}  // namespace
