/*
 * Tests parts of the battle screen on hand-built objects: squad counters, stage markers, the level
 * number, and the leave button with its dialog. The parts are built inside a World::BuildScope,
 * where the fields they need are filled in, and the tests then call them, raise button and game
 * events directly and run frames by hand. Animations and the scene change are checked after frames
 * have run, texts straight away. The HUD listens to static events of other classes, so
 * subscriptions must end with the objects they belong to.
 */
#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "engine/Tweens.h"
#include "game/GameManager.h"
#include "game/LevelDataStorage.h"
#include "support/HandWiredBattle.h"
#include "support/UiFixture.h"
#include "ui/battle/UIBattle.h"
#include "ui/battle/UILeaveDialog.h"
#include "ui/battle/UILevelNumber.h"
#include "ui/battle/UIStageItem.h"
#include "ui/battle/UIStages.h"
#include "ui/battle/UIUnitSquad.h"
#include "ui/battle/UIUnitSquadItem.h"
#include "units/UnitSettings.h"

using ui_fixture::Ui;

namespace {

struct Kinds {
    UnitSettings warrior, archer;
    Kinds() {
        warrior.Type = ::UnitType::Warrior;
        warrior.Icon = "icon_warrior";
        archer.Type = ::UnitType::Archer;
        archer.Icon = "icon_archer";
    }
    // Each entry points at this object's settings, so the Kinds must outlive the queue and
    // whatever keeps its pointers. Warriors are pushed first; the rotation moves them behind the
    // archers, so 5 and 3 become three archers followed by five warriors.
    std::deque<SquadUnit> Reserve(int warriors, int archers, bool archersFirst = false) const {
        std::deque<SquadUnit> q;
        for (int i = 0; i < warriors; ++i) q.push_back({&warrior, 0});
        for (int i = 0; i < archers; ++i) q.push_back({&archer, 0});
        if (archersFirst) std::rotate(q.begin(), q.begin() + warriors, q.end());
        return q;
    }
};

struct SquadHud {
    Ui ui;
    UIUnitSquad* squad = nullptr;
    std::vector<UIUnitSquadItem*> items;
    SquadHud() {
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Squad");
        squad = root->AddComponent<UIUnitSquad>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* slot = ui.Object("Slot", root, {0.0f, 0.0f}, {120.0f, 120.0f});
            auto* item = slot->AddComponent<UIUnitSquadItem>();
            item->_imageIcon = ui.Image("Icon", slot);
            item->_textCount = ui.Text("Count", slot);
            items.push_back(item);
        }
        squad->_items = items;
    }
    std::string Text(int i) const { return items[static_cast<size_t>(i)]->_textCount->text; }
    // The slot's scale changes only while it punches.
    bool PunchesWithin(int slot, double seconds) {
        bool punched = false;
        // Runs all the frames, at 60 a second, even after a punch was seen, so the same time has
        // passed whatever the result. The small margin above 1 keeps rounding from counting as a
        // punch.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            ui.Frame();
            punched = punched || items[static_cast<size_t>(slot)]->transform().LocalScale().x > 1.001f;
        }
        return punched;
    }
};

}  // namespace

TEST(UIUnitSquadTest, CountersKeepTheKindsOrderWhateverOrderTheReserveComesIn) {
    // Warriors keep slot 0 in both orders, so the slots follow a fixed order of kinds and not the
    // front of the queue.
    for (bool archersFirst : {true, false}) {
        SquadHud other;
        Kinds k;
        other.squad->InitSquad(k.Reserve(5, 3, archersFirst));
        EXPECT_EQ(other.squad->ItemOf(::UnitType::Warrior), other.items[0]) << archersFirst;
        EXPECT_EQ(other.squad->ItemOf(::UnitType::Archer), other.items[1]) << archersFirst;
    }
    SquadHud hud;
    Kinds kinds;
    hud.squad->InitSquad(kinds.Reserve(5, 3, /*archersFirst=*/true));
    EXPECT_EQ(hud.Text(0), "5");
    EXPECT_EQ(hud.Text(1), "3");
    EXPECT_EQ(hud.items[1]->_imageIcon->sprite, "icon_archer");
    EXPECT_TRUE(hud.items[1]->gameObject().ActiveSelf());
    EXPECT_FALSE(hud.items[2]->gameObject().ActiveSelf());
    EXPECT_FALSE(hud.items[3]->gameObject().ActiveSelf());
    EXPECT_FALSE(hud.PunchesWithin(0, 0.3)) << "no animation at start";

    // Warriors unchanged, archers all drawn: the archer counter punches and shrinks away.
    hud.squad->UpdateSquad(kinds.Reserve(5, 0));
    EXPECT_EQ(hud.Text(0), "5");
    // The new queue has no archer in it at all, and the counter must read 0 instead of keeping its
    // old 3.
    EXPECT_EQ(hud.Text(1), "0");
    EXPECT_FALSE(hud.PunchesWithin(0, 0.1));
    UIUnitSquadItem* archers = hud.items[1];
    // The tenth of a second spent watching slot 0 counts too, so 0.4 s have gone by when the
    // counter must be down to nothing.
    hud.ui.Seconds(0.3);
    EXPECT_EQ(archers->gameObject().GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(archers->_textCount->transform().LocalScale().x, 0.0f);

    // Once a counter showed 0 it never punches again.
    hud.squad->UpdateSquad(kinds.Reserve(4, 2));
    EXPECT_EQ(hud.Text(1), "2");
    EXPECT_FALSE(hud.PunchesWithin(1, 0.3));
}

TEST(UIUnitSquadTest, ChangedCounterPunches) {
    SquadHud hud;
    Kinds kinds;
    hud.squad->InitSquad(kinds.Reserve(5, 3));
    hud.squad->UpdateSquad(kinds.Reserve(2, 3));
    EXPECT_EQ(hud.Text(0), "2");
    EXPECT_TRUE(hud.PunchesWithin(0, 0.15));
    EXPECT_FALSE(hud.PunchesWithin(1, 0.15));
    // Half a second after the change, counting both watches, the punch must be over and the scale
    // back at 1.
    hud.ui.Seconds(0.2);
    EXPECT_NEAR(hud.items[0]->transform().LocalScale().x, 1.0f, 1e-4f);
}

TEST(UIStagesTest, MarkersShowCompletedActiveAndDefault) {
    Ui ui;
    UIStages* stages;
    {
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Stages");
        stages = root->AddComponent<UIStages>();
        stages->_root = root->GetComponent<engine::RectTransform>();
        // The template builds a marker with three child objects, one for each look, and Init makes
        // as many markers as there are stages.
        stages->_itemPrefab = engine::Template<UIStageItem>("Marker", [](engine::GameObject& go) {
            auto* item = go.AddComponent<UIStageItem>();
            item->_stateDefault = go.world().CreateObject("Default", &go);
            item->_stateActive = go.world().CreateObject("Active", &go);
            item->_stateCompleted = go.world().CreateObject("Completed", &go);
            return item;
        });
    }
    stages->Init(4);
    ASSERT_EQ(stages->Items().size(), 4u);
    EXPECT_EQ(&stages->Items()[0]->transform().Parent()->gameObject(), &stages->gameObject());
    // The first stage is active straight after Init, before any SetStage.
    EXPECT_TRUE(stages->Items()[0]->_stateActive->ActiveSelf());
    EXPECT_TRUE(stages->Items()[1]->_stateDefault->ActiveSelf());

    // Jumps over stage 1, which must count as completed all the same.
    stages->SetStage(2);
    auto state = [&](int i) {
        UIStageItem* item = stages->Items()[static_cast<size_t>(i)];
        // Adding the flags as 0 or 1 catches two looks at once or none, which the return below
        // would hide by taking the first that is on.
        int shown = item->_stateDefault->ActiveSelf() + item->_stateActive->ActiveSelf() +
                    item->_stateCompleted->ActiveSelf();
        EXPECT_EQ(shown, 1) << "exactly one look per marker";
        return item->_stateCompleted->ActiveSelf() ? StageState::Completed
               : item->_stateActive->ActiveSelf()  ? StageState::Active
                                                   : StageState::Default;
    };
    EXPECT_EQ(state(0), StageState::Completed);
    EXPECT_EQ(state(1), StageState::Completed);
    EXPECT_EQ(state(2), StageState::Active);
    EXPECT_EQ(state(3), StageState::Default);
}

TEST(UILevelNumberTest, ShowsTheSavedIndexPlusOne) {
    hand_wired::TempPreferences preferences;
    Ui ui;
    engine::Text* text = ui.Text("Level");
    {
        engine::World::BuildScope scope(ui.world);
        ui.Object("Number")->AddComponent<UILevelNumber>()->_textNumber = text;
    }
    // With nothing saved the index counts as 0.
    EXPECT_EQ(text->text, "1");

    // A second component is built after the save and writes into the same text object.
    LevelDataStorage::SaveData(6);
    {
        engine::World::BuildScope scope(ui.world);
        ui.Object("Number")->AddComponent<UILevelNumber>()->_textNumber = text;
    }
    EXPECT_EQ(text->text, "7");
}

namespace {

struct Hud {
    Ui ui;
    UIBattle* hud = nullptr;
    UILeaveDialog* dialog = nullptr;
    engine::Button* leaveBattle = nullptr;
    engine::GameObject* panel = nullptr;
    Hud() {
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* root = ui.Object("Dialog");
        dialog = root->AddComponent<UILeaveDialog>();
        panel = ui.Object("Menu", root);
        dialog->_menuPanel = panel;
        dialog->_overlay = ui.Image("Overlay", panel);
        dialog->_leaveButton = ui.Button("Leave", panel);
        dialog->_continueButton = ui.Button("Continue", panel);
        // Only the menu panel starts switched off. The object that carries the UILeaveDialog stays
        // active.
        panel->SetActive(false);
        leaveBattle = ui.Button("LeaveBattle");
        hud = ui.Object("Hud")->AddComponent<UIBattle>();
        hud->_leaveBattleButton = leaveBattle;
        hud->_leaveDialog = dialog;
    }
};

}  // namespace

TEST(UIBattleTest, LeaveButtonOpensTheDialogAndContinueClosesIt) {
    Hud h;
    h.ui.Frame();
    h.leaveBattle->onClick.Raise();
    EXPECT_TRUE(h.dialog->IsActive());
    h.dialog->_continueButton->onClick.Raise();
    EXPECT_FALSE(h.dialog->IsActive());
}

TEST(UIBattleTest, LeaveInTheDialogLeavesTheGame) {
    Hud h;
    // Leaving ends in the Map scene, so an empty one is registered for it to go to.
    h.ui.world.RegisterScene("Map", [](engine::World&) {});
    h.ui.Frame();
    int leaves = 0;
    // The address of leaves serves as the key for removing the handler again. That has to happen
    // before the test returns, because the event is static and the handler refers to a local
    // variable.
    GameManager::OnGameLeave.Add([&] { ++leaves; }, &leaves);
    h.leaveBattle->onClick.Raise();
    h.dialog->_leaveButton->onClick.Raise();
    GameManager::OnGameLeave.Remove(static_cast<const void*>(&leaves));
    EXPECT_EQ(leaves, 1);
    h.ui.Frame();
    EXPECT_EQ(h.ui.world.ActiveSceneName(), "Map");
}

TEST(UIBattleTest, GameOverClosesAnOpenDialogAndHidesTheLeaveButton) {
    Hud h;
    h.ui.Frame();
    h.leaveBattle->onClick.Raise();
    ASSERT_TRUE(h.dialog->IsActive());
    GameManager::OnGameOver.Raise(true);
    EXPECT_FALSE(h.dialog->IsActive());
    EXPECT_FALSE(h.leaveBattle->gameObject().ActiveSelf());
}

TEST(UIBattleTest, SubscriptionsEndWithTheHud) {
    // Other objects may be listening to these static events, so the counts are compared with what
    // they were before the HUD existed.
    const size_t combo = PlayerAttackPhase::OnComboDamage.Count();
    const size_t init = UnitManager::OnSquadInit.Count();
    const size_t over = GameManager::OnGameOver.Count();
    {
        Hud h;
        EXPECT_EQ(PlayerAttackPhase::OnComboDamage.Count(), combo + 1);
        EXPECT_EQ(UnitManager::OnSquadInit.Count(), init + 1);
        // Switching the HUD off has to end its game-over subscription. It is switched on again so
        // that the destruction below starts from an active HUD.
        h.hud->gameObject().SetActive(false);
        EXPECT_EQ(GameManager::OnGameOver.Count(), over);
        h.hud->gameObject().SetActive(true);
    }
    EXPECT_EQ(PlayerAttackPhase::OnComboDamage.Count(), combo);
    EXPECT_EQ(UnitManager::OnSquadInit.Count(), init);
    EXPECT_EQ(GameManager::OnGameOver.Count(), over);
}
