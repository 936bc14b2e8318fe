/*
 * Follows the player's balance from loading to saving. The controller takes the stored value, or
 * the configured initial money if nothing is stored, on its first frame or when Init is called.
 * Adding and spending then change the balance in memory and raise an event, while only SaveMoney
 * writes to the preferences. The fixture listens to both events and records what they carry.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/MainConfig.h"
#include "game/MoneyDataStorage.h"
#include "game/TempDataFolder.h"
#include "squad/MoneyController.h"

namespace {

class MoneyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        config._initialMoney = 250;
        // The events are static and outlive the fixture. Passing this as the owner is what lets
        // TearDown remove the handlers, which would otherwise write to a destroyed fixture in the
        // next test.
        MoneyController::OnInitialized.Add([this](int amount) { initialized.push_back(amount); }, this);
        MoneyController::OnAmountChanged.Add([this](int a, int b) { changes.emplace_back(a, b); }, this);
    }
    void TearDown() override {
        MoneyController::OnInitialized.Remove(this);
        MoneyController::OnAmountChanged.Remove(this);
    }
    // A scene with a money controller; its Start (the first frame) loads the balance.
    MoneyController* MakeScene() {
        engine::World::BuildScope scope(world);
        auto* money = world.CreateObject("Money")->AddComponent<MoneyController>();
        // Set inside the scope, so the config is in place before the first frame needs the initial
        // money.
        money->_mainConfig = &config;
        return money;
    }

    TempDataFolder data;
    engine::World world;
    MainConfig config;
    std::vector<int> initialized;
    std::vector<std::pair<int, int>> changes;
};

}  // namespace

TEST_F(MoneyControllerTest, FreshInstallStartsWithTheInitialMoneyAndSavesNothing) {
    MoneyController* money = MakeScene();
    EXPECT_FALSE(money->IsInitialized());
    EXPECT_EQ(money->Amount(), 0);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(money->IsInitialized());
    EXPECT_EQ(money->Amount(), 250);
    EXPECT_EQ(initialized, std::vector<int>{250});
    EXPECT_FALSE(engine::Preferences::HasKey("Money")) << "not written until something saves";

    money->Init();  // a second call does nothing
    EXPECT_EQ(initialized.size(), 1u);
    EXPECT_EQ(MoneyController::Instance(), money);
}

TEST_F(MoneyControllerTest, ASavedBalanceWinsEvenWhenZeroOrNegative) {
    // Zero is the telling case: it must not be taken for a missing balance and replaced by 250.
    for (int saved : {0, -40}) {
        MoneyDataStorage::Save(saved);
        engine::World w;
        MoneyController* money = nullptr;
        {
            engine::World::BuildScope scope(w);
            money = w.CreateObject("Money")->AddComponent<MoneyController>();
            money->_mainConfig = &config;
        }
        money->Init();
        EXPECT_EQ(money->Amount(), saved);
    }
}

TEST_F(MoneyControllerTest, ChangesNotifyButOnlySaveMoneyWrites) {
    MoneyController* money = MakeScene();
    world.Frame(1.0f / 60);
    money->AddTempMoney(30);
    money->AddTempMoney(12);
    EXPECT_EQ(money->TempAmounts(), (std::vector<int>{30, 12}));
    EXPECT_EQ(money->Amount(), 250) << "drops do not touch the balance";
    EXPECT_TRUE(changes.empty());

    money->AddMoney(0);
    money->AddMoney(50);
    money->SpendMoney(400);  // no affordability check
    // Each pair is the old and the new balance. Adding 0 still notifies, and 300 - 400 goes below
    // zero to -100.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{250, 250}, {250, 300}, {300, -100}}));
    EXPECT_FALSE(engine::Preferences::HasKey("Money"));

    money->SaveMoney();
    TempDataFolder::Restart();
    int stored = 0;
    ASSERT_TRUE(MoneyDataStorage::TryLoad(stored));
    EXPECT_EQ(stored, -100);
}

TEST_F(MoneyControllerTest, TheBalanceStopsAtTheEdgesOfItsRangeInsteadOfWrapping) {
    MoneyDataStorage::Save(std::numeric_limits<int>::max() - 5);
    MoneyController* money = MakeScene();
    world.Frame(1.0f / 60);
    // Five below the maximum plus 100 would overflow, so the balance stops at the maximum.
    money->AddMoney(100);
    EXPECT_EQ(money->Amount(), std::numeric_limits<int>::max());
    // Spending a negative sum adds money, and the lowest int has no positive counterpart in int,
    // so plain negation would overflow.
    money->SpendMoney(std::numeric_limits<int>::min());
    EXPECT_EQ(money->Amount(), std::numeric_limits<int>::max());
}
