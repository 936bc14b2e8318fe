/*
 * Drives the squad editor through its buttons and events and reads back the texts, bars, panel
 * position and saved data. The fixture saves a balance and a squad, then builds the screen over
 * them. A tap on an item opens the details panel, and an upgrade request makes the controller
 * charge the price, save, and have item and panel redrawn. The requests travel through events that
 * belong to the classes, not to one object, so tests keep a single editor alive at a time. The
 * level and stats widgets are also tested alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/StringTables.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "game/MainConfig.h"
#include "game/MoneyDataStorage.h"
#include "game/SquadDataStorage.h"
#include "game/StartedSquadSettings.h"
#include "game/TempDataFolder.h"
#include "squad/MoneyController.h"
#include "squad/SquadEditorController.h"
#include "squad/SquadManager.h"
#include "squad/UISquadButton.h"
#include "squad/UISquadDetails.h"
#include "squad/UISquadDetailsAnimator.h"
#include "squad/UISquadItem.h"
#include "squad/UIUnitLevel.h"
#include "squad/UIUnitStats.h"
#include "support/ContentCopy.h"
#include "support/UiFixture.h"
#include "support/WriteKills.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

using ui_fixture::Ui;

namespace {

// Five levels; the damage of levels 2 and 3 is the same.
UnitSettings Warrior() {
    // The tables are indexed by the saved upgrade, which starts at 0, while the screen shows it
    // plus one. Tests depend on these numbers, so a change here moves their expected texts.
    UnitSettings s;
    s.Type = ::UnitType::Warrior;
    s.Name = "Warrior";
    s.Icon = "icon_warrior";
    s.Backgound = "panel_warrior";
    s.DamageByLevel = {10, 15, 20, 20, 30};
    s.HealthByLevel = {50, 60, 70, 80, 90};
    // Entry i is the price of reaching upgrade i, so the first purchase costs entry 1, which is
    // 100, and entry 0 is not charged.
    s.UpgradePrice = {0, 100, 200, 300, 400};
    return s;
}

UnitSettings Archer() {
    // Type and name are changed, but tables and pictures stay the warrior's, so a test can tell
    // the two kinds apart on the panel by name or count, not by stats.
    UnitSettings s = Warrior();
    s.Type = ::UnitType::Archer;
    s.Name = "Archer";
    return s;
}

// Plain pointers to the component and the widgets it writes to, kept so that tests can read the
// results. The struct owns none of them.
struct LevelView {
    UIUnitLevel* level = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* number = nullptr;
    engine::Text* barText = nullptr;
};

// Callers hold a BuildScope open around this, because the component is added first and its widget
// fields are filled afterwards.
LevelView MakeLevel(Ui& ui, engine::GameObject* parent) {
    LevelView v;
    engine::GameObject* g = ui.Object("Level", parent);
    v.level = g->AddComponent<UIUnitLevel>();
    v.bar = ui.Image("Bar", g);
    v.number = ui.Text("Number", g);
    v.barText = ui.Text("BarText", g);
    v.level->_barImage = v.bar;
    v.level->_level = v.number;
    v.level->_barText = v.barText;
    return v;
}

struct StatsView {
    UIUnitStats* stats = nullptr;
    engine::Text* current = nullptr;
    engine::Text* upgrade = nullptr;
};

// Like MakeLevel, it needs an open BuildScope. The editor calls it twice, for attack and for
// health, and both rows carry the same object names, so they are told apart by the returned
// pointers.
StatsView MakeStats(Ui& ui, engine::GameObject* parent) {
    StatsView v;
    engine::GameObject* g = ui.Object("Stats", parent);
    v.stats = g->AddComponent<UIUnitStats>();
    v.current = ui.Text("Current", g);
    v.upgrade = ui.Text("Upgrade", g);
    v.stats->_currentValue = v.current;
    v.stats->_upgradeValue = v.upgrade;
    return v;
}

// An editor built in code: money, squad manager, controller, one item per kind and
// the details panel, on a fresh data folder with the given balance and saved squad.
struct Editor {
    // Declared first, so the folder exists before any other member is built and goes away after
    // all of them.
    TempDataFolder data;
    Ui ui;
    UnitSettings warrior = Warrior();
    UnitSettings archer = Archer();
    AllUnitSettings all;
    StartedSquadSettings started;
    MainConfig config;

    MoneyController* money = nullptr;
    SquadEditorController* controller = nullptr;
    UISquadItem* item = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemCount = nullptr;
    LevelView itemLevel;
    UISquadDetails* details = nullptr;
    engine::Text* name = nullptr;
    engine::Text* count = nullptr;
    engine::Text* price = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::GameObject* unactive = nullptr;
    LevelView detailsLevel;
    StatsView attack, health;

    explicit Editor(int balance, std::vector<SquadData> squad = {{::UnitType::Warrior, 3, 0},
                                                                 {::UnitType::Archer, 2, 0}}) {
        // The names read from the shipped English table.
        engine::Texts::Install(StringTables::Load(SHIPPED_CONTENT.generic_string()));
        // Balance and squad are on disk before the money controller and squad manager are created,
        // since those are to start from the saved state.
        MoneyDataStorage::Save(balance);
        SquadDataStorage::SaveData(squad);
        // These are addresses of the editor's own members, and the button handler below captures
        // this, so an Editor must not be copied or moved.
        all.Units = {&warrior, &archer};
        // The starting squad has one warrior and the initial money is 0, unlike the saved values
        // in these tests. A screen that ignored the save would show a count of 1 instead of 3 or
        // 7.
        started.Squads = {{::UnitType::Warrior, 1, 0}};
        config._initialMoney = 0;

        // Open until the constructor returns, so the wiring below is complete when it closes. The
        // item's name is already on show then, before any frame has run, although its fields are
        // set after AddComponent.
        engine::World::BuildScope scope(ui.world);
        engine::GameObject* progress = ui.world.CreateObject("Progress");
        money = progress->AddComponent<MoneyController>();
        money->_mainConfig = &config;
        auto* manager = progress->AddComponent<SquadManager>();
        manager->_startedSquad = &started;

        engine::GameObject* itemObject = ui.Object("Item");
        item = itemObject->AddComponent<UISquadItem>();
        item->_unitSettings = &warrior;
        itemName = ui.Text("Name", itemObject);
        itemCount = ui.Text("Count", itemObject);
        itemLevel = MakeLevel(ui, itemObject);
        item->_textName = itemName;
        item->_textCount = itemCount;
        item->_level = itemLevel.level;
        item->_squadButton = ui.Button("Button", itemObject);

        // The height of 1200 decides where the panel hides: its rest is y 0, so the hidden place
        // is y -1200.
        engine::GameObject* panel =
            ui.Object("Details", nullptr, glm::vec2(0.0f), glm::vec2(1080.0f, 1200.0f));
        details = panel->AddComponent<UISquadDetails>();
        details->_background = ui.Image("Background", panel);
        name = ui.Text("Name", panel);
        count = ui.Text("Count", panel);
        price = ui.Text("Price", panel);
        upgradeButton = ui.Button("Upgrade", panel);
        unactive = ui.Object("Unactive", panel);
        detailsLevel = MakeLevel(ui, panel);
        attack = MakeStats(ui, panel);
        health = MakeStats(ui, panel);
        details->_squadName = name;
        details->_squadCount = count;
        details->_upgradePrice = price;
        details->_upgradeButton = upgradeButton;
        details->_unactiveButton = unactive;
        details->_level = detailsLevel.level;
        details->_attackStats = attack.stats;
        details->_healthStats = health.stats;
        upgradeButton->onClick.Add([this] { details->Upgrade(); });

        controller = ui.world.CreateObject("Editor")->AddComponent<SquadEditorController>();
        controller->_allUnitSettings = &all;
        controller->_squadManager = manager;
        controller->_squadDetails = details;
    }

    // Taps the warrior item (its button's click) and lets the panel slide in.
    void OpenWarrior() {
        // The click goes from the item through the controller to the panel. Half a second is long
        // enough for the slide to finish, so callers find the panel at rest.
        item->_squadButton->onClick.Raise();
        ui.Seconds(0.5);
    }
    float PanelY() { return details->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y; }
    int SavedMoney() {
        // The outcome of the load is not returned, so the start value is -1, which differs from
        // the balances the tests expect on disk.
        int saved = -1;
        MoneyDataStorage::TryLoad(saved);
        return saved;
    }
    int SavedWarriorUpgrade() {
        // Reads the first entry without looking at its kind, so it is meant for squads saved with
        // the warrior in front. The list must not be empty; -1 stands for no saved squad.
        auto squad = SquadDataStorage::LoadData();
        return squad ? squad->front().Upgrade : -1;
    }
};

}  // namespace

TEST(UIUnitLevelTest, BarLevelNumberAndText) {
    struct Case {
        int level, levels;
        float fill;
        std::string number, barText;
    };
    // The fill is the level over the last level: 2 of 5 gives 2 / 4 = 0.5. With a single level
    // that would be 0 / 0, so the widget has to treat it apart.
    const Case cases[] = {
        {0, 5, 0.0f, "1", "1 / 5"},
        {2, 5, 0.5f, "3", "3 / 5"},
        {4, 5, 1.0f, "5", "5 / 5"},
        // A single level: at the top from the start, full bar, no division by zero.
        {0, 1, 1.0f, "1", "1 / 1"},
    };
    Ui ui;
    LevelView v;
    {
        engine::World::BuildScope scope(ui.world);
        v = MakeLevel(ui, nullptr);
    }
    // One widget goes through all the cases, so a value left over from the case before would show
    // up as a failure.
    for (const Case& c : cases) {
        v.level->Set(c.level, c.levels);
        EXPECT_FLOAT_EQ(v.bar->FillAmount(), c.fill) << c.level << " of " << c.levels;
        EXPECT_EQ(v.number->text, c.number);
        EXPECT_EQ(v.barText->text, c.barText);
    }
}

TEST(UIUnitStatsTest, GainOrMax) {
    Ui ui;
    StatsView v;
    {
        engine::World::BuildScope scope(ui.world);
        v = MakeStats(ui, nullptr);
    }
    // The second argument is the gain, not the next value. Zero reads as MAX, and a negative gain
    // brings its own minus sign.
    v.stats->Set(12, 3);
    EXPECT_EQ(v.current->text, "12");
    EXPECT_EQ(v.upgrade->text, "+3");
    v.stats->Set(30, 0);
    EXPECT_EQ(v.current->text, "30");
    EXPECT_EQ(v.upgrade->text, "MAX");
    v.stats->Set(30, -4);
    EXPECT_EQ(v.upgrade->text, "-4") << "a falling table never reads \"+-4\"";
}

TEST(SquadEditorTest, StartShowsEveryEntryOnItsItemAndHidesThePanel) {
    // The archer is saved first though the item belongs to the warrior, so the item must find its
    // entry by kind, not by position. Upgrade 3 shows as level 4, and the bar stands at 3 / 4.
    Editor e(500, {{::UnitType::Archer, 2, 1}, {::UnitType::Warrior, 7, 3}});
    EXPECT_EQ(e.itemName->text, "Warrior") << "named on creation";
    e.ui.Frame();
    EXPECT_EQ(e.itemCount->text, "7");
    EXPECT_EQ(e.itemLevel.number->text, "4");
    EXPECT_EQ(e.itemLevel.barText->text, "4 / 5");
    EXPECT_FLOAT_EQ(e.itemLevel.bar->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(e.PanelY(), -1200.0f) << "hidden below its anchor by its own height";
    EXPECT_FALSE(e.details->ShownSquad().has_value());
}

TEST(SquadEditorTest, FirstOfFiveLevels) {
    Editor e(1000);
    e.ui.Frame();
    e.OpenWarrior();
    EXPECT_EQ(e.name->text, "Warrior");
    EXPECT_EQ(e.details->_background->sprite, "panel_warrior");
    EXPECT_EQ(e.count->text, "3");
    EXPECT_FLOAT_EQ(e.detailsLevel.bar->FillAmount(), 0.0f);
    EXPECT_EQ(e.detailsLevel.number->text, "1");
    EXPECT_EQ(e.detailsLevel.barText->text, "1 / 5");
    EXPECT_EQ(e.price->text, "100") << "entry 1 of the price table";
    EXPECT_EQ(e.attack.current->text, "10");
    // The gains are differences between neighbouring entries: 15 - 10 for damage and 60 - 50 for
    // health.
    EXPECT_EQ(e.attack.upgrade->text, "+5");
    EXPECT_EQ(e.health.current->text, "50");
    EXPECT_EQ(e.health.upgrade->text, "+10");
    EXPECT_TRUE(e.upgradeButton->interactable);
    EXPECT_FALSE(e.unactive->ActiveSelf());
}

TEST(SquadEditorTest, LastLevelShowsMaxAndCannotBeBoughtPast) {
    // Upgrade 4 is the last index of the five-entry tables, so no next price or value exists to be
    // read.
    Editor e(100000, {{::UnitType::Warrior, 3, 4}});
    e.ui.Frame();
    e.OpenWarrior();
    EXPECT_FLOAT_EQ(e.detailsLevel.bar->FillAmount(), 1.0f);
    EXPECT_EQ(e.detailsLevel.barText->text, "5 / 5");
    EXPECT_EQ(e.price->text, "MAX");
    EXPECT_EQ(e.attack.upgrade->text, "MAX");
    EXPECT_EQ(e.health.upgrade->text, "MAX");
    EXPECT_FALSE(e.upgradeButton->interactable);
    EXPECT_TRUE(e.unactive->ActiveSelf());

    // Even asked directly, with money to spare, the top level stays the top.
    UISquadDetails::OnClickUpgrade.Raise(::UnitType::Warrior);
    // The event passes by the disabled button, so the refusal has to come from the code that
    // handles the request.
    EXPECT_EQ(e.money->Amount(), 100000);
    EXPECT_EQ(e.controller->Squads().front().Upgrade, 4);
    EXPECT_EQ(e.SavedWarriorUpgrade(), 4);
}

TEST(SquadEditorTest, MoneyAgainstThePrice) {
    struct Case {
        int balance;
        bool allowed;
    };
    // The first price is 100, so these balances sit on both sides of the limit: exactly enough
    // buys and leaves 0, one less is refused and leaves 99.
    for (const Case c : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(c.balance);
        Editor e(c.balance);
        e.ui.Frame();
        e.OpenWarrior();
        EXPECT_EQ(e.upgradeButton->interactable, c.allowed);
        EXPECT_EQ(e.unactive->ActiveSelf(), !c.allowed);

        UISquadDetails::OnClickUpgrade.Raise(::UnitType::Warrior);
        EXPECT_EQ(e.money->Amount(), c.allowed ? 0 : 99);
        EXPECT_EQ(e.SavedMoney(), c.allowed ? 0 : 99);
        EXPECT_EQ(e.SavedWarriorUpgrade(), c.allowed ? 1 : 0);
    }
}

TEST(SquadEditorTest, EqualDamageAtTheNextLevelShowsMaxInTheAttackRowOnly) {
    // Damage at upgrades 2 and 3 is 20 and 20, a gain of 0, so the attack row reads MAX. Health
    // still grows from 70 to 80, and the price is entry 3.
    Editor e(1000, {{::UnitType::Warrior, 3, 2}});
    e.ui.Frame();
    e.OpenWarrior();
    EXPECT_EQ(e.attack.current->text, "20");
    EXPECT_EQ(e.attack.upgrade->text, "MAX");
    EXPECT_EQ(e.health.upgrade->text, "+10");
    EXPECT_EQ(e.price->text, "300") << "more levels remain";
    EXPECT_TRUE(e.upgradeButton->interactable);
}

TEST(SquadEditorTest, PurchaseIsSavedAtOnceAndRedrawsItemAndPanel) {
    Editor e(150);
    e.ui.Frame();
    e.OpenWarrior();
    e.upgradeButton->onClick.Raise();

    // No frame runs between the click and these checks, so charging and redrawing must both happen
    // within the click.
    EXPECT_EQ(e.money->Amount(), 50);
    EXPECT_EQ(e.itemLevel.number->text, "2");
    EXPECT_EQ(e.itemLevel.barText->text, "2 / 5");
    EXPECT_EQ(e.detailsLevel.number->text, "2");
    EXPECT_EQ(e.price->text, "200");
    EXPECT_EQ(e.attack.current->text, "15");
    EXPECT_FALSE(e.upgradeButton->interactable) << "50 left, the next level costs 200";
    EXPECT_TRUE(e.unactive->ActiveSelf());

    // A restart keeps only what is on disk.
    TempDataFolder::Restart();
    EXPECT_EQ(e.SavedMoney(), 50);
    auto squad = SquadDataStorage::LoadData();
    ASSERT_TRUE(squad);
    EXPECT_EQ(*squad, (std::vector<SquadData>{{::UnitType::Warrior, 3, 1}, {::UnitType::Archer, 2, 0}}))
        << "the whole list, in its order";
}

TEST(SquadEditorTest, PanelRedrawsOnlyForTheKindOnShow) {
    Editor e(1000);
    e.ui.Frame();
    e.OpenWarrior();
    // The archer's numbers differ from the warrior's in count and upgrade, so a panel that failed
    // to compare kinds would show 9.
    SquadEditorController::OnSquadChange.Raise(SquadData{::UnitType::Archer, 9, 3});
    EXPECT_EQ(e.count->text, "3");
    EXPECT_EQ(e.itemCount->text, "3") << "the warrior item ignores the archer";
    UISquadItem::OnClick.Raise(::UnitType::Archer);
    EXPECT_EQ(e.name->text, "Archer");
    // The count is the saved 2, not the 9 raised above: the event tells the views to redraw but
    // does not alter the controller's own list.
    EXPECT_EQ(e.count->text, "2");
}

TEST(SquadEditorTest, PanelSlidesInWithOvershootAndOutAgain) {
    Editor e(1000);
    e.ui.Frame();
    e.item->_squadButton->onClick.Raise();
    // The peak is tracked from frame to frame, because the overshoot is over by the time the panel
    // rests and the final position would not show it.
    float highest = e.PanelY();
    for (int f = 0; f < 30; ++f) {
        e.ui.Frame();
        highest = std::max(highest, e.PanelY());
    }
    EXPECT_GT(highest, 1.0f) << "OutBack overshoots above its rest";
    EXPECT_NEAR(e.PanelY(), 0.0f, 1e-3);

    e.details->Close();
    e.ui.Seconds(0.2);
    EXPECT_GT(e.PanelY(), 0.0f) << "InBack first winds up";
    e.ui.Seconds(0.15);
    // Taken 0.35 s into the closing slide, when the panel is below its rest but not yet hidden.
    // The two checks make sure that the reopening below really interrupts a slide.
    const float midway = e.PanelY();
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -1200.0f);
    // Opening again mid-slide starts from where the panel is, and ends at rest.
    e.OpenWarrior();
    EXPECT_NEAR(e.PanelY(), 0.0f, 1e-3);
    e.details->Close();
    e.ui.Seconds(0.5);
    EXPECT_NEAR(e.PanelY(), -1200.0f, 1e-3);
    EXPECT_TRUE(e.details->ShownSquad().has_value()) << "closing keeps the entry";
}

TEST(SquadEditorTest, SquadButtonOpensTheEditorScene) {
    Ui ui;
    bool loaded = false;
    ui.world.RegisterScene("SquadEditor", [&](engine::World&) { loaded = true; });
    engine::Button* button = nullptr;
    {
        engine::World::BuildScope scope(ui.world);
        button = ui.Button("Squad");
        button->gameObject().AddComponent<UISquadButton>()->_button = button;
    }
    // One frame runs before the click and one after it, so the test does not demand that the scene
    // loads inside the click itself.
    ui.Frame();
    button->onClick.Raise();
    ui.Frame();
    EXPECT_TRUE(loaded);
}

TEST(SquadEditorTest, AKillAtAnyWriteOfAPurchaseLeavesTheWholeStateBeforeOrAfter) {
    // Runs one purchase in a fresh editor and returns the file's content before and after it.
    // Every run starts from the same balance and squad, which is what makes results of different
    // runs comparable.
    auto buy = [](int killFrom, int* writes) {
        Editor e(150);
        e.ui.Frame();
        e.OpenWarrior();
        const nlohmann::json before = write_kills::OnDisk(engine::Preferences::FilePath());
        {
            // Made after the editor has saved its starting state, so the kill touches the purchase
            // alone. Its block closes before the file is read again.
            write_kills::KillFrom kill(killFrom);
            e.upgradeButton->onClick.Raise();
            if (writes) *writes = kill.Writes();
        }
        return std::pair{before, write_kills::OnDisk(engine::Preferences::FilePath())};
    };
    int writes = 0;
    const auto [before, after] = buy(write_kills::KillFrom::NEVER, &writes);
    EXPECT_EQ(after["Money"], 50);
    EXPECT_EQ(after["Squad"],
              SquadDataStorage::SerializeSquad({{::UnitType::Warrior, 3, 1}, {::UnitType::Archer, 2, 0}}));
    EXPECT_EQ(writes, 1) << "one save of the one file";
    // The loop includes k equal to the write count, so one write gives two runs, 0 and 1. Money at
    // 50 beside a warrior still at upgrade 0 would match neither state and fail.
    for (int k = 0; k <= writes; ++k) {
        const nlohmann::json onDisk = buy(k, nullptr).second;
        EXPECT_TRUE(onDisk == before || onDisk == after) << "killed at write " << k << ": " << onDisk;
    }
}
