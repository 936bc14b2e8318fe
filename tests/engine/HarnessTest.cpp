/*
 * Checks the test harness itself: how it turns seconds into frames, where it places taps, how it
 * loads scenes and drives joysticks, and how it captures log lines. The other engine tests rest on
 * these properties. Each test creates a harness or log capture of its own, so no state is carried
 * over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CanvasTestSupport.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Joystick.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace canvas_test;

namespace {

TEST(HarnessTest, StepsWholeFramesAtSixtyPerSecond) {
    engine::testing::Harness h;
    int start = h.world().clock.frameCount;
    // At 60 frames a second, 0.5 s is 30 frames. A remainder is rounded up, so 0.001 s still costs
    // one whole frame, while zero steps none.
    h.StepSeconds(0.5);
    EXPECT_EQ(h.world().clock.frameCount - start, 30);
    h.StepSeconds(0.001);
    EXPECT_EQ(h.world().clock.frameCount - start, 31);
    h.StepSeconds(0);
    EXPECT_EQ(h.world().clock.frameCount - start, 31);

    int target = h.world().clock.frameCount + 10;
    // The condition is met after 10 of the 20 permitted frames, and stepping stops right there.
    // When the limit runs out first, the result is false.
    EXPECT_TRUE(h.StepUntil([&] { return h.world().clock.frameCount >= target; }, 20));
    EXPECT_EQ(h.world().clock.frameCount, target);
    EXPECT_FALSE(h.StepUntil([] { return false; }, 5));
}

TEST(HarnessTest, TapOnAnInterfaceElementClicksIt) {
    engine::testing::Harness h;
    h.SetScreenSize({540, 960});
    Canvas* canvas = MakeCanvas(h.world());
    Button* button = MakeButton(h.world(), "Button", canvas->gameObject(), {300, -500});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The screen is half of 1080x1920, so canvas units are halved: 300 right of the middle becomes
    // 270 + 150 = 420, and 500 below it becomes 480 - 250 = 230.
    EXPECT_EQ(h.ScreenPointOf(button->gameObject()), glm::vec2(270 + 150, 480 - 250));
    h.TapOn(button->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST(HarnessTest, TapOnASceneObjectPressesWhereTheMainCameraSeesIt) {
    engine::testing::Harness h;
    h.SetScreenSize({1000, 1000});
    GameObject* target = h.world().CreateObject("Target");
    EXPECT_THROW(h.ScreenPointOf(*target), std::logic_error);  // no camera to see it through

    GameObject* eye = h.world().CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->fieldOfView = 90;
    target->transform().SetPosition({5, 0, 0});
    // With a 90 degree view at distance 10, the visible half width is 10 * tan(45°) = 10. An
    // offset of 5 is half of that, or 250 pixels right of 500.
    glm::vec2 expected{750, 500};  // half way to the right edge at this distance and field of view
    EXPECT_NEAR(h.ScreenPointOf(*target).x, expected.x, 1e-2f);
    EXPECT_NEAR(h.ScreenPointOf(*target).y, expected.y, 1e-2f);
    h.TapOn(*target);
    EXPECT_NEAR(h.world().input().PointerDownPosition().x, expected.x, 1e-2f);
}

TEST(HarnessTest, ScenesLoadByNameAndJoysticksMadeLaterFollowTheTestInput) {
    engine::testing::Harness h;
    h.RegisterScene("Drive", [](World& w) {
        Canvas* canvas = MakeCanvas(w);
        MakeImage(w, "Stick", canvas->gameObject(), {0, 0}, {500, 500})
            ->gameObject()
            .AddComponent<Joystick>();
    });
    // Set before the scene exists, so the value must be kept by the world and not pushed into
    // joysticks present at the time.
    h.SetJoystick({1, 0});
    h.LoadScene("Drive");
    h.Step();
    auto* joystick = h.world().FindObjectOfType<Joystick>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(joystick->Direction(), glm::vec2(1, 0));
}

TEST(HarnessTest, LogCaptureCollectsLines) {
    engine::testing::LogCapture outer;
    {
        engine::testing::LogCapture log;
        Log::Info("Game Over: VICTORY");
        Log::Warning("EVENT: 'level_start'");
        EXPECT_EQ(log.Lines().size(), 2u);
        EXPECT_TRUE(log.Contains("VICTORY"));
        EXPECT_EQ(log.Count("V"), 2);
        EXPECT_FALSE(log.Contains("DEFEAT"));
    }
    Log::Info("after");
    // The outer capture also got the two lines logged while the inner one was active, so captures
    // can be nested without taking lines from each other.
    EXPECT_EQ(outer.Lines().size(), 3u);
}

}  // namespace
