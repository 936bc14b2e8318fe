/*
 * Clicks the cheat panel's buttons and checks what they change in the live money amount, in the
 * saved level and squad, and in the number of battle scene loads. Each scene has its own temporary
 * data folder, level list and UI world. The money and scene-close events are static and outlive a
 * scene, so every handler is added with the address of a local as its key and removed with the
 * same key before that local goes away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Preferences.h"
#include "game/AllLevelsSettings.h"
#include "game/Cheats.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/MainConfig.h"
#include "game/MoneyDataStorage.h"
#include "game/SceneController.h"
#include "game/SquadDataStorage.h"
#include "game/TempDataFolder.h"
#include "squad/MoneyController.h"
#include "support/UiFixture.h"
#include "units/UnitSettings.h"

using ui_fixture::Ui;

namespace {

// Four authored levels; level 1 awards two warriors.
struct CheatsScene {
    // As the first member it is built before the world and destroyed after it, so the folder is
    // there for the world's whole life.
    TempDataFolder data;
    Ui ui;
    UnitSettings warrior;
    // Owns the levels; allLevels only holds plain pointers to them.
    std::vector<std::unique_ptr<LevelSettings>> levels;
    AllLevelsSettings allLevels;
    MainConfig config;
    Cheats* cheats = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* hide = nullptr;
    engine::CanvasGroup* hideGroup = nullptr;
    int battleLoads = 0;

    // Without money there is no MoneyController in the world, which is how the tests get a null
    // Instance().
    explicit CheatsScene(bool withMoney) {
        warrior.Type = ::UnitType::Warrior;
        for (int i = 0; i < 4; ++i) {
            levels.push_back(std::make_unique<LevelSettings>());
            allLevels.Levels.push_back(levels.back().get());
        }
        levels[1]->TrophyUnit = &warrior;
        levels[1]->TrophyCount = 2;
        config._initialMoney = 300;
        // The handler captures this, so the fixture must stay where it was built and not be copied
        // or moved. It builds no scene and only counts loads.
        ui.world.RegisterScene("Battle", [this](engine::World&) { ++battleLoads; });

        engine::World::BuildScope scope(ui.world);
        if (withMoney) ui.world.CreateObject("Money")->AddComponent<MoneyController>()->_mainConfig = &config;
        engine::GameObject* root = ui.Object("Cheats");
        cheats = root->AddComponent<Cheats>();
        cheats->_allLevels = &allLevels;
        panel = ui.Object("Panel", root);
        hide = ui.Button("Hide", root);
        hideGroup = hide->gameObject().AddComponent<engine::CanvasGroup>();
        cheats->_panel = panel;
        cheats->_buttonHide = hide;
        cheats->_canvasGroupButtonHide = hideGroup;
        cheats->_buttonMoney = ui.Button("Money", panel);
        cheats->_buttonOpenArena = ui.Button("OpenArena", panel);
    }
};

}  // namespace

TEST(CheatsTest, HiddenAfterStartWithItsShowButtonOff) {
    CheatsScene s(true);
    s.ui.Frame();
    EXPECT_FALSE(s.cheats->IsVisible());
    EXPECT_FALSE(s.panel->ActiveSelf());
    EXPECT_FALSE(s.hide->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(s.hideGroup->alpha, 0.0f);

    // Raise() goes straight to the event, so it works although the button's object is inactive.
    s.hide->onClick.Raise();
    EXPECT_TRUE(s.cheats->IsVisible());
    EXPECT_FLOAT_EQ(s.hideGroup->alpha, 1.0f);
    s.cheats->ToggleVisibility();
    EXPECT_FALSE(s.cheats->IsVisible());
    EXPECT_FLOAT_EQ(s.hideGroup->alpha, 0.0f);
}

TEST(CheatsTest, GiveMoneyAddsWithoutSaving) {
    CheatsScene s(true);
    s.ui.Frame();
    std::vector<std::pair<int, int>> changes;
    MoneyController::OnAmountChanged.Add([&](int a, int b) { changes.emplace_back(a, b); }, &changes);
    s.cheats->_buttonMoney->onClick.Raise();
    MoneyController::OnAmountChanged.Remove(&changes);
    // The 300 from the config plus the cheat's 1000.
    EXPECT_EQ(MoneyController::Instance()->Amount(), 1300);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{300, 1300}}));
    // TryLoad must find nothing: the cheat changes the amount in memory only.
    int saved = 0;
    EXPECT_FALSE(MoneyDataStorage::TryLoad(saved));
}

TEST(CheatsTest, GiveMoneyWithoutAMoneyControllerDoesNothing) {
    CheatsScene s(false);
    s.ui.Frame();
    int changes = 0;
    MoneyController::OnAmountChanged.Add([&](int, int) { ++changes; }, &changes);
    s.cheats->GiveMoney();
    MoneyController::OnAmountChanged.Remove(&changes);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(MoneyController::Instance(), nullptr);
}

TEST(CheatsTest, OpenNextLevelCountsTheLevelAsWon) {
    struct Case {
        int index;
        int warriorsAfter;  // the saved squad holds 5 warriors
    };
    // Index 4 with 4 authored levels is a generated level: no trophy.
    for (const Case c : {Case{4, 5}, Case{1, 7}, Case{0, 5}}) {
        // Index 1 is the one level with a trophy, so 5 saved warriors become 7; the other two
        // cases stay at 5.
        SCOPED_TRACE(c.index);
        CheatsScene s(true);
        LevelDataStorage::SaveData(c.index);
        SquadDataStorage::SaveData({{::UnitType::Archer, 1, 0}, {::UnitType::Warrior, 5, 2}});
        s.ui.Frame();
        int closes = 0;
        SceneController::OnSceneClose.Add([&] { ++closes; }, &closes);
        s.cheats->_buttonOpenArena->onClick.Raise();
        SceneController::OnSceneClose.Remove(&closes);
        // The counts are read after one more frame, so that a load requested by the click has had
        // its turn.
        s.ui.Frame();

        TempDataFolder::Restart();
        EXPECT_EQ(LevelDataStorage::LoadData(), c.index + 1);
        auto squad = SquadDataStorage::LoadData();
        // Asserted, not just expected, because the lines below dereference the result.
        ASSERT_TRUE(squad);
        EXPECT_EQ(squad->at(1).Count, c.warriorsAfter);
        EXPECT_EQ(squad->at(0).Count, 1);
        int money = 0;
        EXPECT_FALSE(MoneyDataStorage::TryLoad(money)) << "skipping pays nothing";
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(s.battleLoads, 1);
    }
}
