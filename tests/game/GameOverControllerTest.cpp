/*
 * Settles finished battles and checks what is paid, what is saved and what the result panel shows.
 * Settlement wires a GameOverController to a money controller, five levels and hand-built UI; a
 * test writes its starting save, calls Begin so that the money is loaded, and then raises
 * GameManager::OnGameOver as a real battle would. From there the controller does the work, and the
 * tests read the stores, the panel and the preferences file. The last test repeats the settlement
 * with writes cut off at different points.
 */
#include <gtest/gtest.h>

#include "battle/GameOverController.h"
#include "engine/Preferences.h"
#include "engine/testing/Harness.h"
#include "game/AllLevelsSettings.h"
#include "game/GameManager.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/MainConfig.h"
#include "game/MoneyDataStorage.h"
#include "game/SquadDataStorage.h"
#include "squad/MoneyController.h"
#include "squad/UISquadMoney.h"
#include "support/HandWiredBattle.h"
#include "support/UiFixture.h"
#include "support/WriteKills.h"
#include "ui/battle/UIGameOverPanel.h"
#include "ui/battle/UITrophyPanel.h"
#include "units/UnitSettings.h"

using hand_wired::TempPreferences;
using ui_fixture::Ui;

namespace {

// The preferences come first, so they are in place before the other members are built and outlast
// them. A test must write its saved level and squad before Begin, and pick up money only after it.
struct Settlement {
    TempPreferences preferences;
    MainConfig config;
    UnitSettings archer;
    std::vector<LevelSettings> levels{5};
    AllLevelsSettings allLevels;
    Ui ui;
    MoneyController* money = nullptr;
    GameOverController* controller = nullptr;
    UIGameOverPanel* panel = nullptr;
    UISquadMoney* squadMoney = nullptr;

    Settlement() {
        config._initialMoney = 1000;
        archer.Type = ::UnitType::Archer;
        // These are pointers into the levels vector, which must not grow or shrink afterwards or
        // they would dangle.
        for (auto& level : levels) allLevels.Levels.push_back(&level);
        // Only index 2 carries a trophy, two archers, so a test that wants one saves level 2
        // first.
        levels[2].TrophyUnit = &archer;
        levels[2].TrophyCount = 2;

        engine::World::BuildScope scope(ui.world);
        money = ui.world.CreateObject("Money")->AddComponent<MoneyController>();
        money->_mainConfig = &config;
        engine::GameObject* root = ui.Object("Result");
        panel = root->AddComponent<UIGameOverPanel>();
        panel->_overlay = ui.Image("Overlay", root);
        panel->_victoryDialog = ui.Object("Victory", root);
        panel->_defeatDialog = ui.Object("Defeat", root);
        panel->_trophyPanel = ui.Object("Trophy", panel->_victoryDialog)->AddComponent<UITrophyPanel>();
        panel->_victoryMoney = ui.Text("VictoryMoney", panel->_victoryDialog);
        panel->_defeatMoney = ui.Text("DefeatMoney", panel->_defeatDialog);
        // The dialogs and the money panel start hidden, so finding one active later shows that the
        // settlement opened it.
        panel->_victoryDialog->SetActive(false);
        panel->_defeatDialog->SetActive(false);
        engine::GameObject* moneyRoot = ui.Object("SquadMoney");
        squadMoney = moneyRoot->AddComponent<UISquadMoney>();
        squadMoney->_moneyPanel = ui.Object("Panel", moneyRoot);
        squadMoney->_amountText = ui.Text("Amount", squadMoney->_moneyPanel);
        squadMoney->_moneyPanel->SetActive(false);
        controller = ui.world.CreateObject("GameOver")->AddComponent<GameOverController>();
        controller->_allLevels = &allLevels;
        controller->_uiGameOverPanel = panel;
        controller->_uISquadMoney = squadMoney;
    }
    void Begin() { ui.Frame(); }  // the money controller loads before the first frame
};

}  // namespace

TEST(GameOverControllerTest, VictoryPaysWhatWasPickedUpButAtLeastOneHundred) {
    struct Case {
        std::vector<int> picked;
        int paid;
    };
    // The pay is the sum of the pickups with a floor of 100: nothing gives 100, 60 + 70 gives 130,
    // and 40 + 60 + 1 gives 101. The floor replaces a smaller sum and is not added on top.
    for (const Case& c : {Case{{}, 100}, Case{{60, 70}, 130}, Case{{100}, 100}, Case{{40, 60, 1}, 101}}) {
        // A new Settlement per case resets the account to 1000 and the pickups to nothing, so that
        // one case cannot leak into the next.
        Settlement s;
        s.Begin();
        for (int amount : c.picked) s.money->AddTempMoney(amount);
        EXPECT_EQ(s.controller->SaveMoney(true), c.paid);
        EXPECT_EQ(s.money->Amount(), 1000 + c.paid);
        int saved = 0;
        // The total is read back from storage too, because Amount alone would pass even if the
        // payment were never saved.
        EXPECT_TRUE(MoneyDataStorage::TryLoad(saved));
        EXPECT_EQ(saved, 1000 + c.paid) << "saved";
    }
}

TEST(GameOverControllerTest, VictoryRecordsTheLevelAddsTheTrophyAndOpensThePanel) {
    Settlement s;
    LevelDataStorage::SaveData(2);
    // The archer entry goes from 1 to 3 units through the trophy of two, while its third value, 2,
    // has to survive unchanged, as does the whole warrior entry.
    SquadDataStorage::SaveData({{::UnitType::Warrior, 3, 0}, {::UnitType::Archer, 1, 2}});
    s.Begin();
    engine::testing::LogCapture log;

    // Raising the static event is enough to run the settlement; no battle takes part. Nothing was
    // picked up, so the floor of 100 applies.
    GameManager::OnGameOver.Raise(true);
    EXPECT_TRUE(log.Contains("Game Over: VICTORY"));
    EXPECT_EQ(LevelDataStorage::LoadData(), 3);
    auto squad = SquadDataStorage::LoadData();
    ASSERT_TRUE(squad);
    EXPECT_EQ(*squad, (std::vector<SquadData>{{::UnitType::Warrior, 3, 0}, {::UnitType::Archer, 3, 2}}));
    EXPECT_TRUE(s.squadMoney->IsVisible());
    EXPECT_TRUE(s.panel->_victoryDialog->ActiveSelf());
    EXPECT_TRUE(s.panel->_trophyPanel->gameObject().ActiveSelf());
    EXPECT_EQ(s.panel->_victoryMoney->text, "+ $100");
    // The text is animated while the amount itself is already paid, so the test lets 1.6 seconds
    // pass before it expects the final 1000 + 100.
    s.ui.Seconds(1.6);
    EXPECT_EQ(s.squadMoney->_amountText->text, "1100") << "the reward is counted up in the money panel";
}

TEST(GameOverControllerTest, DefeatPaysFiftyAndSavesNothingElse) {
    Settlement s;
    LevelDataStorage::SaveData(2);
    const std::vector<SquadData> before{{::UnitType::Warrior, 3, 0}, {::UnitType::Archer, 1, 0}};
    SquadDataStorage::SaveData(before);
    s.Begin();
    // The 500 picked up are forfeited: a defeat pays a flat 50, which makes 1050 and not 1550.
    s.money->AddTempMoney(500);
    engine::testing::LogCapture log;

    GameManager::OnGameOver.Raise(false);
    EXPECT_TRUE(log.Contains("Game Over: DEFEAT"));
    EXPECT_EQ(s.money->Amount(), 1050);
    EXPECT_EQ(LevelDataStorage::LoadData(), 2);
    EXPECT_EQ(SquadDataStorage::LoadData(), before);
    EXPECT_TRUE(s.panel->_defeatDialog->ActiveSelf());
    EXPECT_FALSE(s.panel->_victoryDialog->ActiveSelf());
    EXPECT_EQ(s.panel->_defeatMoney->text, "+ $50");
}

TEST(GameOverControllerTest, GeneratedLevelHasNoTrophyButStillAdvances) {
    Settlement s;
    // Index 7 lies past the five levels of the list, so there is no trophy to look up; the saved
    // index still moves on to 8 and the squad is left as it was.
    LevelDataStorage::SaveData(7);
    const std::vector<SquadData> before{{::UnitType::Archer, 1, 0}};
    SquadDataStorage::SaveData(before);
    s.Begin();
    GameManager::OnGameOver.Raise(true);
    EXPECT_EQ(LevelDataStorage::LoadData(), 8);
    EXPECT_EQ(SquadDataStorage::LoadData(), before);
    EXPECT_FALSE(s.panel->_trophyPanel->gameObject().ActiveSelf());
}

TEST(GameOverControllerTest, TrophyOfAKindMissingFromTheSquadIsNotAdded) {
    TempPreferences preferences;
    UnitSettings mage;
    mage.Type = ::UnitType::Mage;
    const std::vector<SquadData> before{{::UnitType::Warrior, 3, 0}};
    SquadDataStorage::SaveData(before);
    // A trophy only raises the count of an entry that exists. The squad has no mage, so none is
    // created and the saved list stays equal to before.
    GameOverController::SaveTrophyToSquad(&mage, 2);
    EXPECT_EQ(SquadDataStorage::LoadData(), before);

    // A null trophy, as a level without one has, is ignored even though the count says 2.
    GameOverController::SaveTrophyToSquad(nullptr, 2);
    EXPECT_EQ(SquadDataStorage::LoadData(), before);
}

TEST(GameOverControllerTest, AKillAtAnyWriteOfTheSettlementLeavesTheWholeStateBeforeOrAfter) {
    for (bool isVictory : {true, false}) {
        // The file before and after an undisturbed settlement, and its writes.
        auto settle = [&](int killFrom, int* writes) {
            // Each run starts from the same fresh save, which is what makes the files of different
            // runs comparable.
            Settlement s;
            LevelDataStorage::SaveData(2);
            SquadDataStorage::SaveData({{::UnitType::Warrior, 3, 0}, {::UnitType::Archer, 1, 0}});
            s.Begin();
            // Above the floor of 100, so a victory pays exactly 130, while a defeat ignores it and
            // pays 50.
            s.money->AddTempMoney(130);
            // Read from disk rather than from memory, because the question is what a restarted
            // game would find.
            const nlohmann::json before = write_kills::OnDisk(engine::Preferences::FilePath());
            {
                write_kills::KillFrom kill(killFrom);
                GameManager::OnGameOver.Raise(isVictory);
                // The count has to be taken inside the block, while kill still exists; the block
                // ends its lifetime before the file is read again.
                if (writes) *writes = kill.Writes();
            }
            return std::pair{before, write_kills::OnDisk(engine::Preferences::FilePath())};
        };
        int writes = 0;
        // An undisturbed run provides the two permitted states and the number of writes, which
        // then bounds the loop below.
        const auto [before, after] = settle(write_kills::KillFrom::NEVER, &writes);
        // If both states were equal, the either-or check below would hold for trivial reasons, so
        // the test stops here.
        ASSERT_NE(before, after);
        EXPECT_EQ(after["Money"], 1000 + (isVictory ? 130 : 50));
        EXPECT_EQ(after["Level"], isVictory ? 3 : 2);
        EXPECT_EQ(writes, 1) << "one save of the one file";
        // With a single write k takes the values 0 and 1. Money, level and squad have to change
        // together: a file with the new money but the old level after a victory would match
        // neither state.
        for (int k = 0; k <= writes; ++k) {
            const nlohmann::json onDisk = settle(k, nullptr).second;
            EXPECT_TRUE(onDisk == before || onDisk == after)
                << (isVictory ? "victory" : "defeat") << ", killed at write " << k << ": " << onDisk;
        }
    }
}
