// A short run of the random play over the whole game (the long one is bench/soak):
// map drags, battle taps, the squad editor and every dialog.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "scenes/testing/Soak.h"
#include "support/BattleFixture.h"

namespace {

class SoakTest : public BattleFixture {};

TEST_F(SoakTest, RandomPlayEndsEveryBattleAndEverySceneKeepsTakingInput) {
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    harness = std::make_unique<engine::testing::Harness>();
    GameScenes::Register(World(), *content);
    const Soak::Report r = Soak::Run(World(), 8000, 20261225);
    for (const std::string& fault : r.faults) ADD_FAILURE() << fault;
    EXPECT_GE(r.inputs, 8000);
    EXPECT_GE(r.battles, 2);
    EXPECT_GE(r.battlesEnded, 1);
    EXPECT_GE(r.editorVisits, 1);
}

// When written, this run's random taps opened the map's settings panel right
// before a probe of the car (at input 11,879): a panel over the map takes the
// drags, so the car standing still then is no fault.
TEST_F(SoakTest, APanelOverTheMapIsNoStuckCar) {
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    harness = std::make_unique<engine::testing::Harness>();
    GameScenes::Register(World(), *content);
    engine::Random::Seed(5);  // as bench/soak 12000 5 seeds it
    const Soak::Report r = Soak::Run(World(), 12000, 5);
    for (const std::string& fault : r.faults) ADD_FAILURE() << fault;
}

}  // namespace
