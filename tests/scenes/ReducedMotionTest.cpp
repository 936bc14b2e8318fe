// Reduced motion: the same battle, played by the bot with the switch off and on,
// ends the same way at the same moment, and with it on no shake moves a read-out,
// no punch or pop scales a panel, and the camera only travels between stages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "battle/BattleBot.h"
#include "battle/TutorialController.h"
#include "core/Accessibility.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "support/BattleFixture.h"
#include "ui/battle/UIUnitSquadItem.h"
#include "ui/effects/ShakeAnimation.h"

namespace {

class ReducedMotionTest : public BattleFixture {
protected:
    void TearDown() override {
        Accessibility::SetDeviceReducesMotion(false);
        BattleFixture::TearDown();
    }

    struct Played {
        bool over = false, victory = false;
        int frames = 0, taps = 0;
        float shake = 0.0f;       // the farthest a shaken element left its rest place
        float scale = 0.0f;       // the most a squad counter's scale left 1
        float cameraSide = 0.0f;  // the farthest the camera left its first x and y
        int shakes = 0;           // frames on which some shake was under way
    };

    Played Play(bool calm) {
        // A fresh install each time: nothing of the first battle reaches the second.
        harness.reset();
        content.reset();
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        engine::Random::Seed(4321);
        SetLevel(2);
        engine::SaveFile::SetBool(Accessibility::REDUCED_MOTION, calm);
        StartBattle();
        EXPECT_EQ(Accessibility::ReducedMotion(), calm);

        Played p;
        auto id = GameManager::OnGameOver.Add([&](bool v) {
            p.over = true;
            p.victory = v;
        });
        auto* camera = World().FindObjectOfType<engine::Camera>();
        const glm::vec3 camera0 = camera->transform().Position();
        auto* tutorial = World().FindObjectOfType<TutorialController>();
        harness->StepUntil(
            [&] {
                ++p.frames;
                bool shaking = false;
                for (ShakeAnimation* s : World().FindObjectsOfType<ShakeAnimation>()) {
                    auto* rect = s->gameObject().GetComponent<engine::RectTransform>();
                    if (!rect || !s->HasBase()) continue;
                    const float off = glm::length(rect->anchoredPosition - glm::vec2(s->Base()));
                    p.shake = std::max(p.shake, off);
                    shaking = shaking || off > 0.0f;
                }
                p.shakes += shaking;
                for (UIUnitSquadItem* item : World().FindObjectsOfType<UIUnitSquadItem>())
                    p.scale = std::max(p.scale, std::fabs(item->transform().LocalScale().x - 1.0f));
                const glm::vec3 c = camera->transform().Position();
                p.cameraSide =
                    std::max({p.cameraSide, std::fabs(c.x - camera0.x), std::fabs(c.y - camera0.y)});
                BattleBot bot(*stage, *playerField, tutorial);
                if (!p.over && bot.CanTap())
                    if (FieldCell* cell = bot.ChooseCell()) {
                        harness->TapOn(cell->gameObject());
                        ++p.taps;
                    }
                return p.over;
            },
            60 * 600);
        GameManager::OnGameOver.Remove(id);
        return p;
    }
};

TEST_F(ReducedMotionTest, TheBattleEndsTheSameWayAndNothingShakesOrPunches) {
    const Played lively = Play(false);
    const Played calm = Play(true);
    ASSERT_TRUE(lively.over && calm.over);
    EXPECT_EQ(calm.victory, lively.victory);
    EXPECT_EQ(calm.frames, lively.frames) << "the same moment: no timing changed";
    EXPECT_EQ(calm.taps, lively.taps);

    // The measures see motion where there is some...
    EXPECT_GT(lively.shakes, 0);
    EXPECT_GT(lively.shake, 1.0f);
    EXPECT_GT(lively.scale, 0.05f);
    // ... and none with the switch on.
    EXPECT_EQ(calm.shake, 0.0f);
    EXPECT_EQ(calm.scale, 0.0f);
    EXPECT_EQ(calm.cameraSide, 0.0f);
    EXPECT_EQ(lively.cameraSide, 0.0f) << "the camera only ever travels forward";
}

TEST_F(ReducedMotionTest, ThePageAskingForLessMotionIsTheDefaultAndTheSwitchIsKept) {
    Accessibility::SetDeviceReducesMotion(true);
    StartBattle();
    EXPECT_TRUE(Accessibility::ReducedMotion()) << "the device's wish until the player chooses";
    Accessibility::SetReducedMotion(false);
    engine::SaveFile::Reset();
    StartBattle();
    EXPECT_FALSE(Accessibility::ReducedMotion()) << "the player's choice outlives a restart";
}

}  // namespace
