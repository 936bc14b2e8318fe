// A phone turned sideways: the cover asks for it upright over the paused game,
// keeps taps off it, and the game goes on where it was once turned back.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "scenes/UprightCover.h"
#include "support/BattleFixture.h"

namespace {

TEST(UprightCoverRule, CoversOnlyScreensTooShortForTheColumn) {
    struct {
        glm::vec2 screen;
        float pixelsPerPoint;
        bool covered;
    } cases[] = {
        {{844, 390}, 1, true},   {{2532, 1170}, 3, true},  // a phone sideways, at DPR 1 and 3
        {{390, 844}, 1, false},  {{360, 640}, 1, false},   // upright phones
        {{1180, 820}, 1, false}, {{1280, 720}, 1, false},  // a tablet sideways, a desktop window
        {{640, 480}, 1, true},   {{700, 700}, 1, false},   // small and sideways; square
    };
    for (const auto& c : cases)
        EXPECT_EQ(UprightCover::Needed(c.screen, c.pixelsPerPoint), c.covered)
            << c.screen.x << "x" << c.screen.y << " at " << c.pixelsPerPoint;
}

class UprightCoverTest : public BattleFixture {};

TEST_F(UprightCoverTest, PausesTheBattleSidewaysAndGoesOnUpright) {
    SetLevel(1);
    StartBattle();
    harness->SetScreenSize({390, 844});
    harness->StepSeconds(1.0);
    auto* cover = World().FindObjectOfType<UprightCover>();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->IsShown());

    harness->SetScreenSize({844, 390});
    harness->Step(1);
    EXPECT_TRUE(cover->IsShown());
    const double paused = World().clock.time;
    harness->StepSeconds(1.0);
    EXPECT_EQ(World().clock.time, paused) << "game time stands still under the cover";
    // A tap where a soldier stands reaches the cover, not the field.
    TapCell(PlayerCell(0, 0));
    harness->StepSeconds(0.5);
    EXPECT_FALSE(stage->IsTurnInProgress());

    harness->SetScreenSize({390, 844});
    harness->Step(2);
    EXPECT_FALSE(cover->IsShown());
    EXPECT_GT(World().clock.time, paused);
    EXPECT_EQ(World().clock.timeScale, 1.0f);
}

}  // namespace
