// A short run of the random play over the whole game (the long one is bench/soak):
// map drags, battle taps, the squad editor and every dialog.
#include <gtest/gtest.h>

#include "scenes/Soak.h"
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

}  // namespace
