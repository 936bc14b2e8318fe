// The real "SquadEditor" scene, stepped at 60 frames per second and driven by taps
// on its interface, on a data folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "game/Cheats.h"
#include "game/MoneyDataStorage.h"
#include "game/SquadDataStorage.h"
#include "scenes/CheatsPanel.h"
#include "scenes/GameScenes.h"
#include "scenes/SquadEditorScene.h"
#include "scenes/UiBuilder.h"
#include "squad/MoneyController.h"
#include "squad/SquadEditorController.h"
#include "squad/UISquadDetails.h"
#include "squad/UISquadItem.h"
#include "squad/UIUnitLevel.h"
#include "units/UnitSettings.h"

namespace {

// Gives each test its own data folder and freshly loaded content. The world is made only by Open,
// so a test can first save a squad or a balance, or change the content, for the scene to find. The
// helpers that look things up in the world need it open.
class SquadEditorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test runs side by side apart, and the counter does the same for
        // tests within one process.
        _dataDir = std::filesystem::path(::testing::TempDir()) /
                   ("krovela-editor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        engine::DataFolder::SetPath(_dataDir);
        // Drops what an earlier test left in memory, after the path has been moved to the new
        // empty folder.
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        engine::Log::SetStderrEnabled(false);
        content = std::make_unique<GameContent>(GameScenes::LoadContent(GameScenes::DefaultContentDir()));
    }

    void TearDown() override {
        // The world goes before the content, because the scene was built with a reference to it.
        harness.reset();
        content.reset();
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        engine::DataFolder::Reset();
        engine::Log::SetStderrEnabled(true);
        std::filesystem::remove_all(_dataDir);
    }

    // A fresh world with the editor loaded and its first frame run.
    void Open() {
        // The old world is destroyed first. Assigning the new one directly would construct it
        // while the old one was still alive.
        harness.reset();
        harness = std::make_unique<engine::testing::Harness>();
        harness->SetScreenSize(glm::vec2(1080.0f, 1920.0f));
        harness->RegisterScene("SquadEditor",
                               [this](engine::World& w) { SquadEditorScene::Build(w, *content); });
        harness->RegisterScene("Map", [](engine::World& w) { w.CreateObject("MapStandIn"); });
        harness->LoadScene("SquadEditor");
        harness->Step(1);
    }

    // A restart of the game: only what is on disk remains.
    void Restart() {
        // The world goes first, so nothing in it can still use the preferences or the save file
        // while they are forgotten.
        harness.reset();
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        Open();
    }

    engine::World& World() { return harness->world(); }

    // Finds a card by the kind in its settings, not by its place in the row. Returns null when the
    // editor has no card for that kind.
    UISquadItem* Item(::UnitType type) {
        for (UISquadItem* item : World().FindObjectsOfType<UISquadItem>())
            if (item->_unitSettings->Type == type) return item;
        return nullptr;
    }
    UISquadDetails* Details() { return World().FindObjectOfType<UISquadDetails>(); }
    // The height tells whether the details are open: 0 once they have slid in, below -1000 while
    // they wait off screen.
    float DetailsY() {
        return Details()->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    // The number on screen, which counts towards a new balance over time and so can lag behind
    // MoneyController's amount.
    std::string MoneyText() { return World().Find("Amount")->GetComponent<engine::Text>()->text; }

    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::testing::Harness> harness;

private:
    std::filesystem::path _dataDir;
};

}  // namespace

TEST_F(SquadEditorSceneTest, FreshInstallShowsEveryKindOfTheStartingSquadAndTheInitialMoney) {
    Open();
    EXPECT_EQ(World().FindObjectsOfType<UISquadItem>().size(), 4u);
    for (const SquadData& entry : content->StartedSquad.Squads) {
        UISquadItem* item = Item(entry.UnitType);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->_textCount->text, std::to_string(entry.Count));
        // Upgrades are stored from 0 and shown from 1, so a stored 0 reads "1".
        EXPECT_EQ(item->_level->_level->text, std::to_string(entry.Upgrade + 1));
        EXPECT_EQ(item->_textName->text, item->_unitSettings->Name);
    }
    EXPECT_EQ(MoneyText(), std::to_string(content->Config.InitialMoney()));
    EXPECT_TRUE(SquadDataStorage::LoadData().has_value()) << "the starting squad is saved on first use";
    EXPECT_LT(DetailsY(), -1000.0f) << "the details wait below the screen";
}

TEST_F(SquadEditorSceneTest, TapBuyAndRestartKeepTheNewLevelAndBalance) {
    // Saved before Open, since the scene takes its balance from storage when it starts.
    MoneyDataStorage::Save(1000);
    Open();
    const UnitSettings* warrior = content->AllUnits.GetUnitSettingsByType(::UnitType::Warrior);
    // The price is looked up by the upgrade being bought, so 1 is the step from a fresh unit's 0,
    // shown as level 2.
    const int price = warrior->GetUpgradePrice(1);

    harness->TapOn(Item(::UnitType::Warrior)->gameObject());
    harness->StepSeconds(0.6);
    EXPECT_NEAR(DetailsY(), 0.0f, 1e-3);
    EXPECT_EQ(Details()->_squadName->text, warrior->Name);
    EXPECT_EQ(Details()->_upgradePrice->text, std::to_string(price));

    harness->TapOn(Details()->_upgradeButton->gameObject());
    // The amount changes with the tap itself, so no frame is stepped before this check. The text
    // on screen is checked only after its count has had time to finish.
    EXPECT_EQ(MoneyController::Instance()->Amount(), 1000 - price);
    EXPECT_EQ(Item(::UnitType::Warrior)->_level->_level->text, "2");
    harness->StepSeconds(1.6);
    EXPECT_EQ(MoneyText(), std::to_string(1000 - price)) << "the balance counted down";

    Restart();
    EXPECT_EQ(Item(::UnitType::Warrior)->_level->_level->text, "2");
    // The archer was not bought, so this catches a save that raises the wrong entry or the whole
    // squad.
    EXPECT_EQ(Item(::UnitType::Archer)->_level->_level->text, "1");
    EXPECT_EQ(MoneyText(), std::to_string(1000 - price));
}

// A squad saved when level 5 was every kind's top keeps its levels, and the next
// upgrade is on sale at its own price: an old player still has something to buy.
TEST_F(SquadEditorSceneTest, ASquadSavedAtTheFormerTopLevelKeepsItAndCanBuyTheNext) {
    SquadDataStorage::SaveData({{::UnitType::Warrior, 15, 5},
                                {::UnitType::Archer, 15, 5},
                                {::UnitType::Knight, 11, 5},
                                {::UnitType::Mage, 9, 5}});
    const UnitSettings* knight = content->AllUnits.GetUnitSettingsByType(::UnitType::Knight);
    // More than seven entries make 7 a valid index, so the upgrade to 6 bought here is not the
    // last one.
    ASSERT_GT(knight->UpgradePrice.size(), 7u);
    const int price = knight->GetUpgradePrice(6);
    // Exactly the price and no more, so the purchase must accept an equal balance and leave 0.
    MoneyDataStorage::Save(price);
    Open();
    for (::UnitType type : {::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Knight, ::UnitType::Mage})
        EXPECT_EQ(Item(type)->_level->_level->text, "6");

    harness->TapOn(Item(::UnitType::Knight)->gameObject());
    harness->StepSeconds(0.6);
    EXPECT_EQ(Details()->_upgradePrice->text, std::to_string(price));
    EXPECT_TRUE(Details()->_upgradeButton->interactable);
    harness->TapOn(Details()->_upgradeButton->gameObject());
    EXPECT_EQ(MoneyController::Instance()->Amount(), 0);
    EXPECT_EQ(Item(::UnitType::Knight)->_level->_level->text, "7");
    const std::optional<std::vector<SquadData>> saved = SquadDataStorage::LoadData();
    ASSERT_TRUE(saved);
    // The knight stays the third entry with its 11 soldiers; just the upgrade moves from 5 to 6.
    EXPECT_EQ((*saved)[2], (SquadData{::UnitType::Knight, 11, 6}));
}

TEST_F(SquadEditorSceneTest, TooLittleMoneyLeavesTheUpgradeLocked) {
    MoneyDataStorage::Save(0);
    Open();
    harness->TapOn(Item(::UnitType::Mage)->gameObject());
    harness->StepSeconds(0.6);
    EXPECT_FALSE(Details()->_upgradeButton->interactable);
    EXPECT_TRUE(Details()->_unactiveButton->ActiveSelf());
    // Tapped despite being locked, to show that the lock stops the purchase and is not merely
    // drawn.
    harness->TapOn(Details()->_upgradeButton->gameObject());
    EXPECT_EQ(MoneyController::Instance()->Amount(), 0);
    EXPECT_EQ(Item(::UnitType::Mage)->_level->_level->text, "1");
}

// A card's price row at the edges of the balance: exactly enough, one short, and the
// top of the table (a damaged level past it too), where no price is left.
TEST_F(SquadEditorSceneTest, CardsShowTheNextPriceAndMarkWhatTheBalanceBuys) {
    const UnitSettings* warrior = content->AllUnits.GetUnitSettingsByType(::UnitType::Warrior);
    // The last index of the price table is the highest upgrade that can be bought. Reading it from
    // the table keeps the cases right when levels are added.
    const int top = static_cast<int>(warrior->UpgradePrice.size()) - 1;
    const int second = warrior->GetUpgradePrice(2);
    using Price = UISquadItem::Price;
    struct Case {
        const char* name;
        int upgrade;
        int money;
        Price price;
        std::string text;
    } cases[] = {
        {"exactly enough", 1, second, Price::Affordable, std::to_string(second)},
        {"one short", 1, second - 1, Price::TooDear, std::to_string(second)},
        {"the top level", top, 1000000, Price::Max, "MAX"},
        {"a saved level past the top", top + 3, 1000000, Price::Max, "MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SquadData> squad = content->StartedSquad.Squads;
        for (SquadData& entry : squad)
            if (entry.UnitType == ::UnitType::Warrior) entry.Upgrade = c.upgrade;
        // Squad and balance are both stored before Open, which builds a new world for each case
        // and so reads them afresh.
        SquadDataStorage::SaveData(squad);
        MoneyDataStorage::Save(c.money);
        Open();
        UISquadItem* item = Item(::UnitType::Warrior);
        EXPECT_EQ(item->ShownPrice(), c.price);
        EXPECT_EQ(item->_textPrice->text, c.text);
        // The marks exclude each other, and at the top level neither is shown because nothing is
        // left to buy.
        EXPECT_EQ(item->_affordableMark->ActiveSelf(), c.price == Price::Affordable);
        EXPECT_EQ(item->_lockedMark->ActiveSelf(), c.price == Price::TooDear);
    }
}

// A purchase moves the balance, so every other card's mark is drawn again: with just
// enough for the warrior and the archer, buying the warrior leaves the archer exactly
// affordable and any dearer kind out of reach.
TEST_F(SquadEditorSceneTest, BuyingOneKindRedrawsTheOtherCardsMarks) {
    const auto price = [&](::UnitType type) {
        return content->AllUnits.GetUnitSettingsByType(type)->GetUpgradePrice(1);
    };
    const int archer = price(::UnitType::Archer);
    MoneyDataStorage::Save(price(::UnitType::Warrior) + archer);
    Open();
    // All four cards must start out affordable, so the purchase below is what changes a mark. This
    // needs the knight and the mage to cost no more than the warrior and archer together.
    for (::UnitType type : {::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Knight, ::UnitType::Mage})
        EXPECT_EQ(Item(type)->ShownPrice(), UISquadItem::Price::Affordable);

    harness->TapOn(Item(::UnitType::Warrior)->gameObject());
    harness->StepSeconds(0.6);
    harness->TapOn(Details()->_upgradeButton->gameObject());
    ASSERT_EQ(MoneyController::Instance()->Amount(), archer);
    EXPECT_EQ(Item(::UnitType::Archer)->ShownPrice(), UISquadItem::Price::Affordable);
    for (::UnitType type : {::UnitType::Knight, ::UnitType::Mage})
        EXPECT_EQ(Item(type)->ShownPrice(),
                  price(type) <= archer ? UISquadItem::Price::Affordable : UISquadItem::Price::TooDear);
    // The bought card moves on as well and now shows the price of its second upgrade.
    EXPECT_EQ(
        Item(::UnitType::Warrior)->_textPrice->text,
        std::to_string(content->AllUnits.GetUnitSettingsByType(::UnitType::Warrior)->GetUpgradePrice(2)));
}

TEST_F(SquadEditorSceneTest, CloseSlidesTheDetailsAwayAndLeaveOpensTheMap) {
    Open();
    harness->TapOn(Item(::UnitType::Knight)->gameObject());
    harness->StepSeconds(0.6);
    harness->TapOn(*World().Find("CloseButton"));
    harness->StepSeconds(0.6);
    EXPECT_LT(DetailsY(), -1000.0f);

    harness->TapOn(*World().Find("LeaveButton"));
    // The scene change is carried out as frames run, so one step is needed before asking for the
    // active scene.
    harness->Step(1);
    EXPECT_EQ(World().ActiveSceneName(), "Map");
    EXPECT_TRUE(World().Find("MapStandIn"));
}

TEST_F(SquadEditorSceneTest, CheatsPanelOnACanvasStartsHiddenAndGivesMoney) {
    // Filled in by the scene's builder, which runs during the load, so it is asserted before its
    // first use.
    Cheats* cheats = nullptr;
    harness = std::make_unique<engine::testing::Harness>();
    harness->RegisterScene("Host", [&](engine::World& w) {
        // The editor is built along with the panel, as the money gift is checked through the
        // MoneyController that comes with it.
        SquadEditorScene::Build(w, *content);
        cheats = CheatsPanel::Build(*UiBuilder::Canvas(w, "CheatsCanvas", 10), *content);
    });
    harness->LoadScene("Host");
    harness->Step(1);
    ASSERT_TRUE(cheats);
    EXPECT_FALSE(cheats->IsVisible());
    EXPECT_FALSE(cheats->_buttonHide->gameObject().ActiveSelf());
    // Compares addresses: the panel must point at the content's own list and not at a copy.
    EXPECT_EQ(cheats->_allLevels, &content->AllLevels);

    const int before = MoneyController::Instance()->Amount();
    cheats->SetVisibility(true);
    harness->Step(1);
    harness->TapOn(cheats->_buttonMoney->gameObject());
    EXPECT_EQ(MoneyController::Instance()->Amount(), before + Cheats::MONEY_GIFT);
}

TEST_F(SquadEditorSceneTest, AKindWithoutSettingsShowsNoItem) {
    auto& units = content->AllUnits.Units;
    // Has to happen before Open, because the cards are made while the scene is built.
    units.erase(std::remove_if(units.begin(), units.end(),
                               [](const UnitSettings* s) { return s->Type == ::UnitType::Mage; }),
                units.end());
    Open();
    EXPECT_EQ(World().FindObjectsOfType<UISquadItem>().size(), 3u);
    EXPECT_FALSE(Item(::UnitType::Mage));
    // The saved squad still holds its mages; the editor just has no card for them.
    UISquadItem::OnClick.Raise(::UnitType::Mage);
    harness->StepSeconds(0.6);
    EXPECT_LT(DetailsY(), -1000.0f);
}
