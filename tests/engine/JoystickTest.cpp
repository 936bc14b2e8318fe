/*
 * Drives an on-screen joystick with simulated touches and checks its direction, the position of
 * its handle and when it is shown. A touch on the area places the background under the finger, and
 * later moves are measured from that point and divided by the background's radius. The last test
 * replaces touches with the harness's joystick input, which is read through the same Direction
 * call.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/Joystick.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace canvas_test;

namespace {

// A floating joystick over the lower half of a 1080x1920 screen with a
// 200-unit background (radius 100) and an 80-unit handle.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetScreenSize({1080, 1920});
        World& w = h.world();
        Canvas* canvas = MakeCanvas(w);
        // Lifecycle calls wait until the scope closes, so background and handle are already
        // assigned when the joystick wakes.
        World::BuildScope scope(w);
        Image* area = MakeImage(w, "TouchArea", canvas->gameObject(), {0, 0}, {0, 0});
        // Fully transparent, yet it still has to catch the touches, as alpha does not affect hit
        // testing.
        area->color.a = 0;
        auto* areaRect = area->Rect();
        // Anchors stretching over the full width and the lower half, together with a zero size,
        // give an area of 1080x960.
        areaRect->anchorMin = {0, 0};
        areaRect->anchorMax = {1, 0.5f};
        Image* bg = MakeImage(w, "Background", area->gameObject(), {0, 0}, {200, 200});
        Image* knob = MakeImage(w, "Handle", bg->gameObject(), {0, 0}, {80, 80});
        joystick = area->gameObject().AddComponent<Joystick>();
        joystick->background = bg->Rect();
        joystick->handle = knob->Rect();
    }

    void Drag(glm::vec2 p) {
        h.MoveTo(p);
        h.Step();
    }

    engine::testing::Harness h;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerFollowsTheDragAndReturnsToZero) {
    GameObject& bg = joystick->background.Get()->gameObject();
    EXPECT_FALSE(bg.ActiveSelf());  // hidden until touched

    const glm::vec2 press{300, 400};
    h.PressAt(press);
    h.Step();
    EXPECT_TRUE(bg.ActiveSelf());
    EXPECT_EQ(joystick->background.Get()->ScreenRect().Center(), press);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));

    // 50 units of the radius of 100 make a deflection of 0.5, and the handle moves by the same 50
    // units.
    Drag(press + glm::vec2(50, 0));
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-5f);
    EXPECT_EQ(joystick->handle.Get()->anchoredPosition, glm::vec2(50, 0));

    Drag(press + glm::vec2(0, -300));  // beyond the rim: full deflection, handle on the rim
    EXPECT_NEAR(joystick->Vertical(), -1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(joystick->handle.Get()->anchoredPosition), 100.0f, 1e-3f);

    // The diagonal is cut to length 1, so both axes read about 0.707. Leaving the area does not
    // end a drag that began inside it.
    Drag(press + glm::vec2(3000, 3000));  // off the touch area, still dragging
    EXPECT_NEAR(glm::length(joystick->Direction()), 1.0f, 1e-5f);
    EXPECT_NEAR(joystick->Horizontal(), joystick->Vertical(), 1e-5f);

    h.ReleaseAt(press);
    h.Step();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));
    EXPECT_EQ(joystick->handle.Get()->anchoredPosition, glm::vec2(0));
    EXPECT_FALSE(bg.ActiveSelf());
}

TEST_F(JoystickTest, DeadZoneAndHandleRange) {
    joystick->deadZone = 0.2f;
    joystick->handleRange = 0.5f;
    h.PressAt({500, 500});
    h.Step();
    // 10 units are a deflection of 0.1, inside the dead zone of 0.2, so the direction reads zero.
    Drag({510, 500});
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));
    Drag({580, 500});
    // Past the dead zone the value is not rescaled: 80 units read as 0.8. The handle range affects
    // the handle alone, which goes to 0.8 * 100 * 0.5 = 40.
    EXPECT_NEAR(joystick->Horizontal(), 0.8f, 1e-5f);
    EXPECT_EQ(joystick->handle.Get()->anchoredPosition, glm::vec2(40, 0));
}

TEST_F(JoystickTest, TouchesOutsideItsAreaAreNotItsOwn) {
    h.PressAt({500, 1500});  // upper half
    h.Step();
    Drag({600, 1500});
    EXPECT_FALSE(joystick->IsDragging());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));
}

TEST_F(JoystickTest, HidingClearsInputAndTestInputDrivesIt) {
    h.PressAt({500, 500});
    h.Step();
    Drag({600, 500});
    ASSERT_NEAR(joystick->Horizontal(), 1.0f, 1e-5f);
    // The finger is still down here, so hiding has to clear the direction itself without waiting
    // for a release.
    joystick->SetVisible(false);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));
    h.ReleaseAt({600, 500});
    h.Step();

    h.SetJoystick({0, 1});
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));  // hidden: nobody can push it
    joystick->SetVisible(true);
    // The input set while hidden was kept and applies as soon as the joystick is shown, without
    // another frame.
    EXPECT_EQ(joystick->Direction(), glm::vec2(0, 1));
    // Longer than 1, so it is scaled to unit length: (3, 4) / 5 = (0.6, 0.8).
    h.SetJoystick({3, 4});
    EXPECT_NEAR(joystick->Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), 0.8f, 1e-5f);
    h.ClearJoystick();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));
}

}  // namespace
