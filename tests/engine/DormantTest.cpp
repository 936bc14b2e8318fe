// A dormant part of the scene: its components' per-frame calls wait, everything
// else about them (activity, start, being found) stays as it was, and waking
// brings exactly the calls each one makes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace canvas_test;

namespace {

class Counting : public Component {
public:
    int updates = 0, lateUpdates = 0, fixedUpdates = 0, starts = 0;

protected:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

// Only Update: the other phases drop it for good after their first call.
class UpdateOnly : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST(Dormant, PerFrameCallsWaitUntilWokenAndNothingElseChanges) {
    World world;
    GameObject* root = world.CreateObject("stage");
    GameObject* child = world.CreateObject("unit", root);
    auto* deep = child->AddComponent<Counting>();
    auto* only = root->AddComponent<UpdateOnly>();
    auto* awake = world.CreateObject("squad")->AddComponent<Counting>();
    world.Frame(0.05f);
    ASSERT_EQ(deep->updates, 1);

    world.SetDormant(*root, true);
    for (int i = 0; i < 5; ++i) world.Frame(0.05f);
    EXPECT_EQ(deep->updates, 1);
    EXPECT_EQ(deep->lateUpdates, 1);
    EXPECT_EQ(only->updates, 1);
    EXPECT_EQ(awake->updates, 6) << "the rest of the world runs on";
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(world.FindObjectOfType<UpdateOnly>(), only);

    world.SetDormant(*root, true);  // twice changes nothing
    world.SetDormant(*root, false);
    world.SetDormant(*root, false);
    for (int i = 0; i < 3; ++i) world.Frame(0.05f);
    EXPECT_EQ(deep->updates, 4) << "one call a frame again, not two";
    EXPECT_EQ(deep->lateUpdates, 4);
    EXPECT_EQ(only->updates, 4);
    EXPECT_GT(deep->fixedUpdates, 1);
    EXPECT_EQ(deep->starts, 1);
}

TEST(Dormant, ComponentsBuiltDormantStartAndWakeLater) {
    World world;
    GameObject* root = world.CreateObject("far stage");
    auto* c = world.CreateObject("unit", root)->AddComponent<Counting>();
    world.SetDormant(*root, true);
    world.Frame(0.05f);
    world.Frame(0.05f);
    EXPECT_EQ(c->starts, 1) << "started with the scene";
    EXPECT_EQ(c->updates, 0);
    // Destroyed while dormant: nothing is left to call.
    auto* gone = world.CreateObject("gone", root)->AddComponent<Counting>();
    world.SetDormant(*root, true);
    world.Frame(0.05f);
    world.Destroy(&gone->gameObject());
    world.Frame(0.05f);
    world.SetDormant(*root, false);
    world.Frame(0.05f);
    EXPECT_EQ(c->updates, 1);
}

// A far stage's interface: a row of markers over a button, on a canvas drawn
// above the squad's own button at the same spot.
TEST(Dormant, ACanvasTakesNoTapsAndIsNeitherListedNorLaidOutUntilWoken) {
    engine::testing::Harness h;
    h.SetScreenSize({1080, 1920});
    World& world = h.world();
    Canvas* below = MakeCanvas(world, 0, "Squad");
    Button* squadButton = MakeButton(world, "SquadButton", below->gameObject(), {0, 0});
    GameObject* stage = world.CreateObject("stage");
    Canvas* far = MakeCanvas(world, 1, "FarCanvas");
    far->transform().SetParent(&stage->transform(), false);
    Button* farButton = MakeButton(world, "FarButton", far->gameObject(), {0, 0});
    RectTransform* row = MakeRect(world, "Row", far->gameObject(), {0, 400}, {400, 100});
    row->gameObject().AddComponent<LayoutGroup>();
    RectTransform* a = MakeRect(world, "A", row->gameObject(), {0, 0}, {100, 50});
    RectTransform* b = MakeRect(world, "B", row->gameObject(), {0, 0}, {100, 50});
    auto squadTaps = std::make_shared<int>(0), farTaps = std::make_shared<int>(0);
    squadButton->onClick.Add([squadTaps] { ++*squadTaps; });
    farButton->onClick.Add([farTaps] { ++*farTaps; });
    h.Step();
    auto listed = [&] {
        auto roots = Canvas::RootCanvases(world);
        return std::find(roots.begin(), roots.end(), far) != roots.end();
    };
    ASSERT_TRUE(listed());
    h.TapAt(CENTER);
    ASSERT_EQ(*farTaps, 1) << "awake, the far canvas lies on top";
    ASSERT_EQ(*squadTaps, 0);

    world.SetDormant(*stage, true);
    EXPECT_FALSE(listed()) << "not drawn while dormant";
    h.TapAt(CENTER);
    EXPECT_EQ(*farTaps, 1);
    EXPECT_EQ(*squadTaps, 1) << "the tap falls through to what lies below";
    a->sizeDelta = {300, 50};
    h.Step(3);
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 50.0f) << "the row was laid out while dormant";

    world.SetDormant(*stage, false);
    EXPECT_TRUE(listed());
    h.Step();
    // A (300) and B (100) side by side, centred on the row: B's centre at 150.
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 150.0f);
    h.TapAt(CENTER);
    EXPECT_EQ(*farTaps, 2) << "woken, the tap reaches it again";
    EXPECT_EQ(*squadTaps, 1);

    // Disabled while dormant, enabled after waking: listed once, as any canvas.
    world.SetDormant(*stage, true);
    far->SetEnabled(false);
    world.SetDormant(*stage, false);
    EXPECT_FALSE(listed());
    far->SetEnabled(true);
    EXPECT_EQ(std::count(world.eventSystem().Canvases().begin(), world.eventSystem().Canvases().end(), far),
              1);
}

}  // namespace
