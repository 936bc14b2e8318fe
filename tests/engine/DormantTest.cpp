// A dormant part of the scene: its components' per-frame calls wait, everything
// else about them (activity, start, being found) stays as it was, and waking
// brings exactly the calls each one makes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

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

}  // namespace
