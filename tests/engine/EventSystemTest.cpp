/*
 * Feeds pointer presses, moves and releases into a world with a canvas and checks which object
 * receives them. Input goes in through the harness and takes effect when a frame is stepped, so
 * the tests step between queuing input and reading results. The outcome is seen through click
 * counters on buttons, through a component that logs its pointer callbacks, and through the event
 * system's own state. Together the tests cover hit order, what blocks the pointer, and what
 * becomes of a press whose receiver changes before the release.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Text.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace canvas_test;

namespace {

// Records what the event system delivered to its object.
class Recorder : public Component, public PointerHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown() override { events.push_back("down"); }
    void OnDrag() override { events.push_back("drag"); }
    void OnPointerUp() override { events.push_back("up"); }
    void OnPointerClick() override { events.push_back("click"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetScreenSize({1080, 1920});
        canvas = MakeCanvas(h.world());
    }

    // Subscribes a fresh counter to the button and returns its index, which Count takes later to
    // read the current value. The counter is shared between the callback and the fixture, so it
    // stays valid whichever of the two is released first.
    int Clicks(Button* button) {
        auto count = std::make_shared<int>(0);
        button->onClick.Add([count] { ++*count; });
        counters.push_back(count);
        return static_cast<int>(counters.size()) - 1;
    }
    int Count(int counter) { return *counters[static_cast<size_t>(counter)]; }
    EventSystem& events() { return h.world().eventSystem(); }

    engine::testing::Harness h;
    Canvas* canvas = nullptr;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(EventSystemTest, PressOverAButtonGoesToItAndIsOverTheInterface) {
    Button* button = MakeButton(h.world(), "Button", canvas->gameObject(), {0, 0});
    int clicks = Clicks(button);

    // The press is seen by the event system in the next frame, so the state below is read after a
    // step. A press alone tints the button but does not count as a click.
    h.PressAt(CENTER);
    h.Step();
    EXPECT_TRUE(events().IsPointerOverInterface());
    EXPECT_EQ(events().CurrentPressed(), &button->gameObject());
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->targetGraphic.Get()->tint, button->pressedColor);
    EXPECT_EQ(Count(clicks), 0);

    h.ReleaseAt(CENTER);
    h.Step();
    EXPECT_EQ(Count(clicks), 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(events().CurrentPressed(), nullptr);
}

TEST_F(EventSystemTest, PressOnEmptyScreenIsNotOverTheInterface) {
    Button* button = MakeButton(h.world(), "Button", canvas->gameObject(), {0, 0});
    int clicks = Clicks(button);
    // This rect covers the whole screen, yet it has no graphic to hit, so it must not turn a press
    // on empty space into a press on the interface.
    MakeRect(h.world(), "Frame without graphic", canvas->gameObject(), {0, 0}, {1080, 1920});
    auto* label = MakeRect(h.world(), "Label", canvas->gameObject(), {0, 300}, {400, 100});
    label->gameObject().AddComponent<Text>()->text = "texts don't catch the pointer";

    // The first point lies inside the bare frame alone, the second in the middle of the label 300
    // units above the centre.
    for (glm::vec2 p : {glm::vec2(100, 100), CENTER + glm::vec2(0, 300)}) {
        h.PressAt(p);
        h.Step();
        EXPECT_FALSE(events().IsPointerOverInterface()) << p.x << "," << p.y;
        EXPECT_EQ(events().CurrentPressed(), nullptr);
        h.ReleaseAt(p);
        h.Step();
    }
    EXPECT_EQ(Count(clicks), 0);
}

TEST_F(EventSystemTest, TopmostElementWins) {
    // Later siblings draw on top; a higher sorting order beats hierarchy order.
    Button* below = MakeButton(h.world(), "Below", canvas->gameObject(), {0, 0});
    Button* above = MakeButton(h.world(), "Above", canvas->gameObject(), {50, 0});
    int belowClicks = Clicks(below), aboveClicks = Clicks(above);
    // Both buttons cover this point, 20 units right of the centre, and the later sibling must take
    // the tap alone.
    h.TapAt(CENTER + glm::vec2(20, 0));
    EXPECT_EQ(Count(aboveClicks), 1);
    EXPECT_EQ(Count(belowClicks), 0);
    h.TapAt(CENTER - glm::vec2(80, 0));  // only the lower one is there
    EXPECT_EQ(Count(belowClicks), 1);

    Canvas* popup = MakeCanvas(h.world(), 5, "Popup");
    // Created after the popup but with sorting order 0 against 5, so creation order and sorting
    // order disagree about which canvas is on top.
    Canvas* late = MakeCanvas(h.world(), 0, "Late");
    Button* onPopup = MakeButton(h.world(), "OnPopup", popup->gameObject(), {0, 0});
    Button* onLate = MakeButton(h.world(), "OnLate", late->gameObject(), {0, 0});
    int popupClicks = Clicks(onPopup), lateClicks = Clicks(onLate);
    // Four buttons lie under the centre now. The popup's gets the click, and the count of 1 for
    // the earlier upper button is still the one from the first tap.
    h.TapAt(CENTER);
    EXPECT_EQ(Count(popupClicks), 1);
    EXPECT_EQ(Count(lateClicks), 0);
    EXPECT_EQ(Count(aboveClicks), 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    Button* a = MakeButton(h.world(), "A", canvas->gameObject(), {-300, 0});
    Button* b = MakeButton(h.world(), "B", canvas->gameObject(), {300, 0});
    int aClicks = Clicks(a), bClicks = Clicks(b);

    // Press on A, slide to B, release there. Neither may click: A lost the pointer before the
    // release, and B was never pressed.
    h.PressAt(CENTER - glm::vec2(300, 0));
    h.Step();
    h.MoveTo(CENTER + glm::vec2(300, 0));
    h.Step();
    h.ReleaseAt(CENTER + glm::vec2(300, 0));
    h.Step();
    EXPECT_EQ(Count(aClicks), 0);
    EXPECT_EQ(Count(bClicks), 0);
    EXPECT_FALSE(a->IsPressed());  // the release still reached the pressed one

    h.PressAt({100, 100});  // empty screen, released over B
    h.Step();
    h.ReleaseAt(CENTER + glm::vec2(300, 0));
    h.Step();
    EXPECT_EQ(Count(bClicks), 0);

    // Press and release both between two frames: still one click.
    h.PressAt(CENTER + glm::vec2(300, 0));
    h.ReleaseAt(CENTER + glm::vec2(300, 0));
    h.Step();
    EXPECT_EQ(Count(bClicks), 1);
}

TEST_F(EventSystemTest, NonInteractableButtonsDontClickButStillCatchThePointer) {
    Button* own = MakeButton(h.world(), "Off", canvas->gameObject(), {-300, 0});
    own->SetInteractable(false);
    auto* group = MakeRect(h.world(), "Group", canvas->gameObject(), {300, 0}, {300, 300});
    // The flag sits on the group and not on the button, so the button inside must pick up its
    // disabled state from the parent.
    group->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Button* inGroup = MakeButton(h.world(), "InGroup", group->gameObject(), {0, 0});
    int ownClicks = Clicks(own), groupClicks = Clicks(inGroup);

    for (glm::vec2 p : {CENTER - glm::vec2(300, 0), CENTER + glm::vec2(300, 0)}) {
        h.PressAt(p);
        h.Step();
        // A disabled button still counts as interface, so a press on it does not fall through to
        // whatever lies behind.
        EXPECT_TRUE(events().IsPointerOverInterface());
        h.ReleaseAt(p);
        h.Step();
    }
    EXPECT_EQ(Count(ownClicks), 0);
    EXPECT_EQ(Count(groupClicks), 0);
    EXPECT_FALSE(own->IsPressed());
    EXPECT_EQ(own->targetGraphic.Get()->tint, own->disabledColor);
    EXPECT_EQ(inGroup->targetGraphic.Get()->tint, inGroup->disabledColor);
}

TEST_F(EventSystemTest, InactivePanelIsNeverHit) {
    // The backdrop fills the screen behind the panel and shows where a tap goes when the panel is
    // out of the way.
    Image* backdrop = MakeImage(h.world(), "Backdrop", canvas->gameObject(), {0, 0}, {1080, 1920});
    auto* backdropRecorder = backdrop->gameObject().AddComponent<Recorder>();
    auto* panel = MakeImage(h.world(), "Panel", canvas->gameObject(), {0, 0}, {600, 600});
    Button* button = MakeButton(h.world(), "Button", panel->gameObject(), {0, 0});
    int clicks = Clicks(button);
    panel->gameObject().SetActive(false);

    h.TapAt(CENTER);
    EXPECT_EQ(Count(clicks), 0);
    // The tap passes through the inactive panel and its button to the backdrop. The log also fixes
    // the order: up comes before click.
    EXPECT_EQ(backdropRecorder->events, (std::vector<std::string>{"down", "up", "click"}));

    panel->gameObject().SetActive(true);
    h.TapAt(CENTER);
    EXPECT_EQ(Count(clicks), 1);
}

TEST_F(EventSystemTest, GroupsThatDontBlockLetThePointerThrough) {
    Button* button = MakeButton(h.world(), "Button", canvas->gameObject(), {0, 0});
    int clicks = Clicks(button);
    Image* overlay = MakeImage(h.world(), "Overlay", canvas->gameObject(), {0, 0}, {1080, 1920});
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();

    // Transparency alone does not let the pointer through; blocksRaycasts is what decides, as the
    // next step shows.
    group->alpha = 0;  // invisible but still in the way
    h.TapAt(CENTER);
    EXPECT_EQ(Count(clicks), 0);

    group->blocksRaycasts = false;
    h.TapAt(CENTER);
    EXPECT_EQ(Count(clicks), 1);

    // Blocking is switched back on for the group while the image itself stops being a target. Each
    // of the two settings is enough to let the pointer pass, so the count goes on to 2.
    overlay->raycastTarget = false;
    group->blocksRaycasts = true;
    h.TapAt(CENTER);
    EXPECT_EQ(Count(clicks), 2);
}

TEST_F(EventSystemTest, PressOnAChildGoesToTheNearestReceiverAbove) {
    // The icon is a child on top of the button and has no pointer handler of its own, so a press
    // on it must climb to the button.
    Button* button = MakeButton(h.world(), "Button", canvas->gameObject(), {0, 0}, {400, 200});
    Image* icon = MakeImage(h.world(), "Icon", button->gameObject(), {0, 0}, {50, 50});
    // Recorder and Button sit on the same object, and both must be served by the one press.
    auto* recorder = button->gameObject().AddComponent<Recorder>();
    int clicks = Clicks(button);

    h.PressAt(CENTER);
    h.Step(3);
    h.ReleaseAt(CENTER);
    h.Step();
    EXPECT_EQ(Count(clicks), 1);
    // The first of the three frames delivers down, the other two deliver a drag each although the
    // pointer does not move, and the release adds up and click.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
    (void)icon;
}

TEST_F(EventSystemTest, ReceiverDestroyedOrHiddenWhilePressedIsLeftAlone) {
    Button* button = MakeButton(h.world(), "Button", canvas->gameObject(), {0, 0});
    int clicks = Clicks(button);
    h.PressAt(CENTER);
    h.Step();
    // Hidden between press and release: the release must not turn into a click on an object that
    // is no longer active.
    button->gameObject().SetActive(false);
    h.ReleaseAt(CENTER);
    h.Step();
    EXPECT_EQ(Count(clicks), 0);

    button->gameObject().SetActive(true);
    h.PressAt(CENTER);
    h.Step();
    // Destruction takes effect at the end of the next frame, so by the time of the release the
    // pressed object is gone and the event system must not hold on to it.
    h.world().Destroy(&button->gameObject());
    h.Step();
    h.ReleaseAt(CENTER);
    h.Step();  // nothing to deliver to, nothing touched
    EXPECT_EQ(events().CurrentPressed(), nullptr);
}

}  // namespace
