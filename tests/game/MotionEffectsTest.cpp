/*
 * Checks the small motion effects of the UI: button bounce and click, shake, banner fill, delayed
 * pop-in, pulsing rings, fly-out numbers and rotation. Each test builds its objects inside a
 * BuildScope, lets that scope close, then steps the world by frames or seconds and reads scale,
 * position, fill or alpha. Motion that ends where it began is sampled frame by frame, since the
 * end value alone would not show it. Objects that destroy themselves are watched through Ref
 * handles, because raw pointers cannot tell.
 */
#include <gtest/gtest.h>

#include "core/Accessibility.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "game/TempDataFolder.h"
#include "support/UiFixture.h"
#include "ui/effects/BannerAnimation.h"
#include "ui/effects/ButtonClickAnimation.h"
#include "ui/effects/DelayedAutoScale.h"
#include "ui/effects/FlyOutGraphic.h"
#include "ui/effects/FlyOutText.h"
#include "ui/effects/PulsationAnimation.h"
#include "ui/effects/Rotator.h"
#include "ui/effects/ShakeAnimation.h"
#include "ui/effects/UIButtonBounce.h"

using ui_fixture::ScaleX;
using ui_fixture::Ui;

namespace {

struct Bounce {
    engine::Button* button;
    UIButtonBounce* bounce;
};
// The scope closes on return, so a test gets the button with its building finished and can press
// it straight away.
Bounce MakeBounce(Ui& ui) {
    engine::World::BuildScope scope(ui.world);
    engine::Button* button = ui.Button("Button");
    return {button, button->gameObject().AddComponent<UIButtonBounce>()};
}

// Keeps the place its object had when it was destroyed.
class LastPlace : public engine::Component {
public:
    // Must be set before the object is destroyed, and what it points to must outlive the object:
    // OnDestroy writes through it without a check.
    glm::vec3* out = nullptr;

protected:
    // The last moment at which the position can be read, since the transform goes with the object.
    void OnDestroy() override { *out = transform().LocalPosition(); }
};

}  // namespace

TEST(UIButtonBounceTest, NonInteractableButtonNeverChangesScale) {
    Ui ui;
    Bounce b = MakeBounce(ui);
    b.button->SetInteractable(false);
    // The handlers are called directly, so the component itself has to respect the disabled
    // button. The waits give a wrongly started tween time to show.
    b.bounce->OnPointerDown();
    ui.Seconds(0.1);
    b.bounce->OnPointerUp();
    ui.Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleX(b.button->gameObject()), 1.0f);
}

TEST(UIButtonBounceTest, PressShrinksAndReleaseMidPressSpringsBackWithOvershoot) {
    Ui ui;
    Bounce b = MakeBounce(ui);
    engine::GameObject& go = b.button->gameObject();
    b.bounce->OnPointerDown();
    // Long enough for the whole press, which rests at 0.9 until the release.
    ui.Seconds(0.2);
    EXPECT_NEAR(ScaleX(go), 0.9f, 1e-4f);

    b.bounce->OnPointerUp();
    ui.Seconds(0.3);
    EXPECT_NEAR(ScaleX(go), 1.0f, 1e-4f);

    b.bounce->OnPointerDown();
    ui.Seconds(0.1);
    const float midPress = ScaleX(go);
    // Both bounds make sure that the release below really falls inside the press; otherwise the
    // test would repeat the full press above.
    ASSERT_GT(midPress, 0.9f);
    ASSERT_LT(midPress, 1.0f);

    // The press tween is cut where it stands: from here the scale only grows, past 1, and settles at 1.
    b.bounce->OnPointerUp();
    // The extremes start from the release point, so a press tween that kept running would pull low
    // beneath midPress.
    float low = midPress, high = midPress;
    for (int i = 0; i < 15; ++i) {
        ui.Frame();
        low = std::min(low, ScaleX(go));
        high = std::max(high, ScaleX(go));
    }
    EXPECT_GE(low, midPress - 1e-4f);
    EXPECT_GT(high, 1.0f) << "OutBack overshoots";
    EXPECT_NEAR(ScaleX(go), 1.0f, 1e-4f);
}

TEST(ButtonClickAnimationTest, ClickPunchesTheScaleDownAndBack) {
    Ui ui;
    engine::Button* button;
    {
        engine::World::BuildScope scope(ui.world);
        button = ui.Button("Button");
        button->gameObject().AddComponent<ButtonClickAnimation>();
    }
    ui.Frame();  // Start hooks the click
    button->onClick.Raise();
    // The scale ends at 1 again, so the punch is visible only in the smallest value met on the
    // way.
    float lowest = 1.0f;
    for (int i = 0; i < 20; ++i) {
        ui.Frame();
        lowest = std::min(lowest, ScaleX(button->gameObject()));
    }
    EXPECT_LT(lowest, 0.9f);
    EXPECT_NEAR(ScaleX(button->gameObject()), 1.0f, 1e-4f);
}

TEST(ShakeAnimationTest, SecondPlayDropsTheFirstAndStartsFromTheRestPlace) {
    Ui ui;
    engine::GameObject* go;
    ShakeAnimation* shake;
    {
        engine::World::BuildScope scope(ui.world);
        go = ui.Object("Points", nullptr, {10.0f, 20.0f});
        shake = go->AddComponent<ShakeAnimation>();
    }
    auto* rect = go->GetComponent<engine::RectTransform>();
    ui.Frame();  // captures the rest place
    shake->Play();
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        ui.Frame();
        // Remembered over all the frames, because a shake may pass through its rest place on any
        // one of them.
        moved = moved || rect->anchoredPosition != glm::vec2(10.0f, 20.0f);
        EXPECT_EQ(rect->anchoredPosition, glm::round(rect->anchoredPosition)) << "snapped to whole units";
    }
    EXPECT_TRUE(moved);

    // The first shake is still running here, so the rect may stand off its place. Taking that spot
    // as the new rest place would make the text drift with every replay.
    shake->Play();
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(10.0f, 20.0f)) << "back at the rest place at once";
    // Kill returns how many tweens it ended on the rect. A first shake left running would make it
    // 2.
    EXPECT_EQ(engine::Tweens::Kill(rect, false), 1) << "only the second shake runs";
}

TEST(ShakeAnimationTest, EndsAtItsRestPlaceEvenAfterThePanelMoved) {
    Ui ui;
    engine::GameObject* panel;
    engine::GameObject* go;
    ShakeAnimation* shake;
    {
        engine::World::BuildScope scope(ui.world);
        panel = ui.Object("Bar");
        // The place is relative to the bar, so it stays {10, 20} wherever the bar goes.
        go = ui.Object("Points", panel, {10.0f, 20.0f});
        shake = go->AddComponent<ShakeAnimation>();
    }
    ui.Frame();
    // The bar rides a unit that walked away since the rest place was taken.
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300.0f, -50.0f});
    shake->Play();
    ui.Seconds(0.3);
    // A rest place kept in canvas coordinates would pull the text back to where the bar used to
    // be.
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(10.0f, 20.0f));
}

TEST(BannerAnimationTest, PartsFillOneAfterAnotherLastWithOutSineAndRestartOnActivation) {
    Ui ui;
    engine::GameObject* root;
    std::vector<engine::Image*> images;
    {
        engine::World::BuildScope scope(ui.world);
        root = ui.Object("Banner");
        for (int i = 0; i < 3; ++i) images.push_back(ui.Image("Part", root));
        // The order of the list is the order in which the parts fill.
        root->AddComponent<BannerAnimation>()->_images = images;
    }
    // Emptied before any frame has run, so a full banner never flashes up.
    EXPECT_FLOAT_EQ(images[0]->FillAmount(), 0.0f);
    // Each part takes 0.3 seconds, so 0.15 is the middle of the first. The later checks fall at
    // 0.45 and 0.75, the middles of the second and third.
    ui.Seconds(0.15);
    EXPECT_NEAR(images[0]->FillAmount(), 0.5f, 0.04f) << "linear";
    EXPECT_FLOAT_EQ(images[1]->FillAmount(), 0.0f);
    ui.Seconds(0.30);
    EXPECT_FLOAT_EQ(images[0]->FillAmount(), 1.0f);
    EXPECT_NEAR(images[1]->FillAmount(), 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(images[2]->FillAmount(), 0.0f);
    ui.Seconds(0.30);
    // Halfway, OutSine gives sin(45 degrees), about 0.71, where a linear fill would stand at 0.5.
    EXPECT_GT(images[2]->FillAmount(), 0.6f) << "OutSine is ahead of linear halfway";
    EXPECT_LT(images[2]->FillAmount(), 1.0f);
    // This brings the time to 0.95 seconds, just past the 0.9 that three parts need.
    ui.Seconds(0.2);
    for (auto* image : images) EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);

    root->SetActive(false);
    root->SetActive(true);
    // Switching the object off and on must reset the fill at once, with no frame in between.
    for (auto* image : images) EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    ui.Seconds(1.0);
    for (auto* image : images) EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST(DelayedAutoScaleTest, InvisibleForTheDelayThenPopsInWithOvershoot) {
    Ui ui;
    engine::GameObject* go;
    {
        engine::World::BuildScope scope(ui.world);
        go = ui.Object("Popup");
        go->AddComponent<DelayedAutoScale>()->_delay = 0.3f;
    }
    // Just short of the 0.3 second delay, so the object must still have no size.
    ui.Seconds(0.28);
    EXPECT_FLOAT_EQ(ScaleX(*go), 0.0f);
    float high = 0.0f;
    // The overshoot lasts a few frames, so the peak is gathered along the way while the last frame
    // gives the resting scale.
    for (int i = 0; i < 32; ++i) {
        ui.Frame();
        high = std::max(high, ScaleX(*go));
    }
    EXPECT_GT(high, 1.0f);
    EXPECT_NEAR(ScaleX(*go), 1.0f, 1e-4f);

    // Shown again: from nothing again.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(*go), 0.0f);
}

TEST(PulsationAnimationTest, RingsRepeatUntilStopAndRunningRingsFinish) {
    Ui ui;
    engine::GameObject* holder;
    engine::Image* ring;
    PulsationAnimation* pulse;
    {
        engine::World::BuildScope scope(ui.world);
        holder = ui.Object("Cell");
        ring = ui.Image("Ring", holder, {0.0f, 0.0f}, {10.0f, 10.0f});
        ring->gameObject().SetActive(false);
        pulse = holder->AddComponent<PulsationAnimation>();
        pulse->_pulseTemplate = ring;
    }
    // The template is a child of the holder too and is not counted.
    auto rings = [&] { return holder->transform().ChildCount() - 1; };

    pulse->Play();
    EXPECT_EQ(rings(), 1) << "the first ring starts at once";
    // Child 0 is the template, so the first copy is child 1.
    engine::Transform* first = holder->transform().GetChild(1);
    // The template is switched off, so the copy has to be switched on by the effect.
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    // The ring destroys itself later; from then on the Ref reads as empty, while the raw pointer
    // must not be used.
    engine::Ref<engine::GameObject> firstRef(&first->gameObject());
    ui.Seconds(0.5);
    auto* firstRect = first->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_GT(firstRect->sizeDelta.x, 10.0f);
    EXPECT_LT(firstRect->sizeDelta.x, 12.0f);
    EXPECT_LT(first->gameObject().GetComponent<engine::Image>()->color.a, 1.0f);

    // Now at 1.05 seconds: the first ring lived for one second and the second is just starting.
    ui.Seconds(0.55);
    EXPECT_FALSE(firstRef) << "the first ring has faded away";
    EXPECT_EQ(rings(), 1) << "and the next one started a second after it";

    // Stop holds back new rings but leaves the running one alone. At 1.55 seconds that ring is
    // half grown, and by 2.15 it is gone.
    pulse->Stop();
    ui.Seconds(0.5);
    EXPECT_EQ(rings(), 1) << "the running ring grows on";
    ui.Seconds(0.6);
    EXPECT_EQ(rings(), 0);
    // Longer than the one second between rings, so a repeat that survived Stop would be seen.
    ui.Seconds(1.5);
    EXPECT_EQ(rings(), 0) << "no ring after Stop";
}

TEST(PulsationAnimationTest, PulseReturnsATweenThatEndsWithTheRingGone) {
    Ui ui;
    engine::GameObject* holder;
    PulsationAnimation* pulse;
    {
        engine::World::BuildScope scope(ui.world);
        holder = ui.Object("Cell");
        auto* ring = ui.Image("Ring", holder, {0.0f, 0.0f}, {10.0f, 10.0f});
        pulse = holder->AddComponent<PulsationAnimation>();
        pulse->_pulseTemplate = ring;
        // Values set by hand, so the wait below matches this duration and not the default one.
        pulse->_pulseDuration = 0.5f;
        pulse->_sizeDeltaExtentionValue = 6.0f;
    }
    auto tween = pulse->Pulse();
    ASSERT_TRUE(tween);
    engine::GameObject* copy = &holder->transform().GetChild(1)->gameObject();
    engine::Ref<engine::GameObject> copyRef(copy);
    ui.Seconds(0.5);
    // The tween is complete at the end of its duration, but the ring is checked one frame later,
    // which leaves time for the destruction to take effect.
    EXPECT_TRUE(tween->IsComplete());
    ui.Frame();
    EXPECT_FALSE(copyRef) << "the ring destroys itself";
}

TEST(FlyOutGraphicTest, JumpsDownToTheSideFadesItsPartsAndDestroysItself) {
    Ui ui;
    // A fixed seed makes the random part of the flight the same on each run.
    engine::Random::Seed(7);
    engine::GameObject* go;
    engine::Image* part;
    {
        engine::World::BuildScope scope(ui.world);
        // Away from the canvas's origin: it flies from where it stands.
        go = ui.Object("FlyOut", nullptr, {300.0f, 50.0f});
        go->AddComponent<engine::Text>();
        part = ui.Image("Part", go);
        auto* fly = go->AddComponent<FlyOutGraphic>();
        // The parts listed here fade along with the flight; the text is on the object itself.
        fly->_hidingGraphics = {part};
        go->AddComponent<FlyOutText>();
    }
    glm::vec3 landed{0.0f};
    // The object is gone when the landing place is checked, so its last position is copied out as
    // it is destroyed.
    go->AddComponent<LastPlace>()->out = &landed;
    engine::Ref<engine::GameObject> ref(go);
    const glm::vec3 start = go->transform().LocalPosition();
    go->GetComponent<FlyOutText>()->PlayAnimation("-6");
    EXPECT_EQ(go->GetComponent<engine::Text>()->text, "-6");

    // It lands lower than it started, so the rise shows only in the highest point on the way.
    float highest = start.y;
    for (int i = 0; i < 30; ++i) {
        ui.Frame();
        highest = std::max(highest, go->transform().LocalPosition().y);
    }
    EXPECT_GT(highest, start.y + 100.0f) << "an arc up before it comes down";
    EXPECT_NEAR(part->color.a, 1.0f, 0.05f) << "fading starts half way";
    // 58 frames in all, just before the second is over: the object must still exist, almost faded.
    // Three more frames carry it past the end.
    for (int i = 0; i < 28; ++i) ui.Frame();
    ASSERT_TRUE(ref);
    EXPECT_LT(part->color.a, 0.05f);
    ui.Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_NEAR(landed.y, start.y - 100.0f, 1e-3f);
    // The side and distance are random, so only the range is checked: at most 100 units left or
    // right.
    EXPECT_LE(std::abs(landed.x - start.x), 100.0f);
}

TEST(FlyOutGraphicTest, CalmedItStaysWhereItAppearedAndFadesOutOverTheSameSecond) {
    TempDataFolder data;
    // Set before the animation is played, and switched back at the end because the setting is
    // shared by the whole process.
    Accessibility::SetReducedMotion(true);
    Ui ui;
    engine::GameObject* go;
    engine::Text* text;
    {
        engine::World::BuildScope scope(ui.world);
        go = ui.Object("FlyOut", nullptr, {300.0f, 50.0f});
        text = go->AddComponent<engine::Text>();
        // No hiding graphics are listed here, yet the text has to fade by itself.
        go->AddComponent<FlyOutGraphic>();
        go->AddComponent<FlyOutText>();
    }
    glm::vec3 landed{0.0f};
    go->AddComponent<LastPlace>()->out = &landed;
    engine::Ref<engine::GameObject> ref(go);
    const glm::vec3 start = go->transform().LocalPosition();
    go->GetComponent<FlyOutText>()->PlayAnimation("-6");
    ui.Frames(30);
    // Compared exactly, since even a small drift would count as motion.
    EXPECT_EQ(go->transform().LocalPosition(), start);
    // Half gone after half the time, whereas the flying version is still opaque at this point.
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f) << "an even fade";
    ui.Frames(28);
    ASSERT_TRUE(ref) << "it lasts the second a flying number does";
    EXPECT_GT(text->color.a, 0.0f);
    ui.Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(landed, start);
    Accessibility::SetReducedMotion(false);
}

TEST(RotatorTest, TurnsByItsSpeedEachFrameAndNotAtAllWithoutAnAxis) {
    Ui ui;
    Rotator* spin;
    Rotator* still;
    {
        engine::World::BuildScope scope(ui.world);
        spin = ui.world.CreateObject("Spin")->AddComponent<Rotator>();
        spin->_speed = 2.0f;
        spin->_axis = {0.0f, 1.0f, 0.0f};
        // Has a speed but is given no axis, so a turn worked out from its direction alone would
        // have nothing to go by.
        still = ui.world.CreateObject("Still")->AddComponent<Rotator>();
        still->_speed = 5.0f;
    }
    ui.Frames(10);
    // The speed is in degrees per frame, not per second: 10 frames times 2 give 20.
    EXPECT_NEAR(spin->transform().LocalEulerAngles().y, 20.0f, 1e-3f);
    const glm::quat q = still->transform().LocalRotation();
    // Normalizing an axis of length zero divides by zero and would fill the rotation with NaN. A w
    // of 1 means no turn at all.
    EXPECT_FALSE(std::isnan(q.w));
    EXPECT_FLOAT_EQ(q.w, 1.0f);
}
