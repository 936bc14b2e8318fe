// The defeat panel's advice in the real battle scene: the cheapest upgrade the balance
// buys after the defeat's pay, else bigger groups after small ones, else how many coins
// the next upgrade still wants.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "battle/DefeatAdvice.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Texts.h"
#include "game/MoneyDataStorage.h"
#include "support/BattleFixture.h"
#include "ui/battle/UIGameOverPanel.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

namespace {

constexpr int DEFEAT_PAY = 50;
constexpr const char* NINE_WARRIORS = "{\"list\":[{\"UnitType\":1,\"Count\":9,\"Upgrade\":0}]}";
// Passive enemies enough to outlast one attack of nine warriors.
const std::string BRUTES =
    "{\"FieldSize\": [3, 3], \"Stages\": [{\"HasWall\": false, \"Formation\": [[\"Brute\", \"Brute\", "
    "\"Brute\"], [\"Brute\", \"Brute\", \"Brute\"], [\"Brute\", \"Brute\", \"Brute\"]]}]}";

class DefeatAdviceTest : public BattleFixture {
protected:
    // A lost battle at the given balance, after one tap on the whole squad or none.
    const engine::Text* Lose(int money, bool tapTheSquad) {
        MoneyDataStorage::Save(money);
        StartBattle();
        if (tapTheSquad) {
            TapCell(PlayerCell(1, 1));
            EXPECT_TRUE(WaitForTurnEnd());
        }
        manager->GameOver(false);
        harness->StepSeconds(1.0);
        const UIGameOverPanel* panel = World().FindObjectOfType<UIGameOverPanel>();
        EXPECT_TRUE(panel->_defeatAdvicePanel->ActiveInHierarchy());
        return panel->_defeatAdvice;
    }

    // The cheapest first upgrade of the squad's only kind, the warrior.
    int WarriorPrice() const {
        return content ? content->AllUnits.GetUnitSettingsByType(::UnitType::Warrior)->GetUpgradePrice(1) : 0;
    }
};

TEST_F(DefeatAdviceTest, NamesTheUpgradeTheBalanceBuysElseBiggerGroupsElseTheCoinsStillWanted) {
    UseLevels({BRUTES, BRUTES});
    SetSquad(NINE_WARRIORS);
    SetLevel(1);
    StartBattle();
    const UnitSettings& warrior = *content->AllUnits.GetUnitSettingsByType(::UnitType::Warrior);
    const int price = WarriorPrice();
    const std::string gains =
        "+" + std::to_string(warrior.GetDamageByLevel(1) - warrior.GetDamageByLevel(0)) + " attack, +" +
        std::to_string(warrior.GetHealthByLevel(1) - warrior.GetHealthByLevel(0)) + " health";
    struct Case {
        const char* name;
        int money;
        bool tap;
        std::string key;
        std::string text;
    } cases[] = {
        // The defeat's pay makes up the price exactly.
        {"exactly enough after the pay", price - DEFEAT_PAY, false, "advice_upgrade_warrior",
         "Upgrade your warriors in the squad: " + gains},
        {"one short, no group sent", price - DEFEAT_PAY - 1, false, "advice_bigger_groups", ""},
        {"one short after a group of nine", price - DEFEAT_PAY - 1, true, "advice_save_coins",
         "Coins still needed for the next upgrade: 1. Win them in battle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Text* advice = Lose(c.money, c.tap);
        EXPECT_EQ(advice->Key(), c.key);
        EXPECT_EQ(advice->text, c.text.empty() ? engine::Texts::Get(c.key) : c.text);
    }
}

// The choice itself where a battle is slow to bring it about: a squad at the top of
// every table has nothing left to buy, whatever the groups were.
TEST(DefeatAdviceChoice, ASquadWithNothingLeftToBuyIsToldToTapBiggerGroups) {
    const GameContent content = GameScenes::LoadContent(GameScenes::DefaultContentDir());
    std::vector<SquadData> squad = content.StartedSquad.Squads;
    for (SquadData& entry : squad) entry.Upgrade = INT_MAX;
    for (double group : {1.0, DefeatAdvice::BIG_GROUP, 9.0})
        EXPECT_EQ(DefeatAdvice::Choose(squad, content.AllUnits, INT_MAX, group).key, "advice_bigger_groups");
    // Below the size that counts as big, the coins are not the first thing to fix.
    EXPECT_EQ(
        DefeatAdvice::Choose(content.StartedSquad.Squads, content.AllUnits, 0, DefeatAdvice::BIG_GROUP - 0.01)
            .key,
        "advice_bigger_groups");
    EXPECT_EQ(
        DefeatAdvice::Choose(content.StartedSquad.Squads, content.AllUnits, 0, DefeatAdvice::BIG_GROUP).key,
        "advice_save_coins");
}

}  // namespace
