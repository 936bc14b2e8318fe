/*
 * Loads scenes into a real world and checks that at most one object of a PersistentSingleton type
 * stays alive. The first one created detaches itself from its parent and survives scene loads,
 * while later copies destroy themselves. Instance returns the living one or creates a new object
 * named after the type, whereas Current and HasInstance only look. Destruction is checked after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include "analytics/AttributionPersistentSingleton.h"
#include "core/PersistentSingleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// A type of its own for these tests, so its instance is separate from that of other singletons.
class Host : public PersistentSingleton<Host> {};

// The scene "Home" holds a Host under a parent; "Away" holds nothing.
class PersistentSingletonTest : public ::testing::Test {
protected:
    PersistentSingletonTest() {
        world.RegisterScene("Home", [this](engine::World& w) {
            engine::GameObject* parent = w.CreateObject("Parent");
            parent->transform().SetPosition({1, 2, 3});
            engine::GameObject* g = w.CreateObject("Host", parent);
            g->AddComponent<Host>();
            ++homeBuilds;
        });
        world.RegisterScene("Away", [](engine::World& w) { w.CreateObject("Ground"); });
    }
    int CountHosts() { return static_cast<int>(world.FindObjectsOfType<Host>().size()); }

    engine::World world;
    // Shows that a load really built the scene again; without it, a count of one Host could also
    // mean that nothing was loaded.
    int homeBuilds = 0;
};

}  // namespace

TEST_F(PersistentSingletonTest, FirstStaysAcrossLoadsAndLaterCopiesRemoveThemselves) {
    world.LoadSceneNow("Home");
    Host* first = Host::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Host::HasInstance());
    // The parent belongs to the scene and goes with it, so the host must leave it to survive. Its
    // world position is kept: (1, 2, 3) comes from the parent.
    EXPECT_EQ(first->transform().Parent(), nullptr) << "detached on creation";
    EXPECT_EQ(first->transform().Position(), glm::vec3(1, 2, 3)) << "keeping its place";

    world.LoadSceneNow("Away");
    world.Frame(1.0f / 60);
    EXPECT_EQ(Host::Current(), first);
    EXPECT_EQ(CountHosts(), 1);

    world.LoadScene("Home");  // loaded again, inside a frame
    // Two frames leave time for the load and then for the removal of the second Host.
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_EQ(homeBuilds, 2);
    EXPECT_EQ(Host::Instance(), first);
    EXPECT_EQ(CountHosts(), 1) << "the copy of the reloaded scene destroyed itself";
    EXPECT_EQ(world.Find("Host"), &first->gameObject());
}

TEST_F(PersistentSingletonTest, TwoInOneSceneKeepTheFirstCreated) {
    Host* a = nullptr;
    {
        // Both hosts are created in one scope, so this checks that creation order decides between
        // them.
        engine::World::BuildScope scope(world);
        a = world.CreateObject("A")->AddComponent<Host>();
        world.CreateObject("B")->AddComponent<Host>();
    }
    world.Frame(1.0f / 60);
    EXPECT_EQ(Host::Current(), a);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_TRUE(world.IsPersistent(&a->gameObject()));
}

TEST_F(PersistentSingletonTest, InstanceCreatesExactlyOneWhenNoneExists) {
    world.LoadSceneNow("Away");
    AttributionPersistentSingleton* made = AttributionPersistentSingleton::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().Name(), "AttributionPersistentSingleton_AutoCreated");
    // A second call must hand back the object just made, not make another.
    EXPECT_EQ(AttributionPersistentSingleton::Instance(), made);
    EXPECT_EQ(world.FindObjectsOfType<AttributionPersistentSingleton>().size(), 1u);

    world.LoadSceneNow("Away");
    EXPECT_EQ(AttributionPersistentSingleton::Current(), made) << "it survives scene loads";
}

TEST_F(PersistentSingletonTest, InstanceFindsAnExistingOneBeforeCreating) {
    world.LoadSceneNow("Home");
    Host* existing = Host::Current();
    world.Destroy(&existing->gameObject());
    // The stored reference is empty after this frame, so the next Instance call has to create a
    // host.
    world.Frame(1.0f / 60);
    EXPECT_FALSE(Host::HasInstance());

    Host* made = Host::Instance();
    EXPECT_EQ(made->gameObject().Name(), "Host_AutoCreated");
    // Now the lookup path: drop the stored reference by destroying it, then place one.
    world.Destroy(&made->gameObject());
    world.Frame(1.0f / 60);
    world.LoadSceneNow("Home");
    // The name tells the two sources apart: a created host would be called "Host_AutoCreated", the
    // scene's own is "Host".
    EXPECT_EQ(Host::Instance()->gameObject().Name(), "Host");
    EXPECT_EQ(CountHosts(), 1);
}
