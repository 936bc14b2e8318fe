/*
 * Checks how a per-type global instance follows the objects that carry it: the newest one is
 * stored, a destroyed one clears the store, and a later lookup searches the current world again.
 * Worlds are created and ended inside the tests because the stored instance is static and must not
 * outlast its world.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

class Keeper : public Singleton<Keeper> {};

Keeper* MakeKeeper(engine::World& world, const char* name) {
    engine::World::BuildScope scope(world);
    return world.CreateObject(name)->AddComponent<Keeper>();
}

}  // namespace

TEST(SingletonTest, NewestReplacesAndEitherDestructionClears) {
    engine::World world;
    EXPECT_EQ(Keeper::Instance(), nullptr) << "none exists";

    Keeper* first = MakeKeeper(world, "first");
    EXPECT_EQ(Keeper::Instance(), first);
    Keeper* second = MakeKeeper(world, "second");
    EXPECT_EQ(Keeper::Instance(), second) << "no duplicate check: the newest wins";

    // Destroying the one that is not stored still clears the stored instance;
    // the next lookup finds the survivor.
    world.Destroy(&first->gameObject());
    // The frame completes the destruction, so the lookup is made only after it.
    world.Frame(1.0f / 60);
    EXPECT_EQ(Keeper::Instance(), second);

    world.Destroy(&second->gameObject());
    world.Frame(1.0f / 60);
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST(SingletonTest, LookupSkipsInactiveObjectsAndNeverReadsAnEndedWorld) {
    {
        // The inner block ends this world while its keeper is still the stored instance.
        engine::World world;
        MakeKeeper(world, "old");
        ASSERT_NE(Keeper::Instance(), nullptr);
    }
    engine::World world;
    EXPECT_EQ(Keeper::Instance(), nullptr) << "the old world's instance is gone with it";

    engine::GameObject* holder = nullptr;
    {
        engine::World::BuildScope scope(world);
        holder = world.CreateObject("inactive");
        // Switched off before the component is added, so Awake has not run and nothing is stored
        // when the lookup is made.
        holder->SetActive(false);
        holder->AddComponent<Keeper>();
    }
    EXPECT_EQ(Keeper::Instance(), nullptr) << "an inactive object is not looked up";
    holder->SetActive(true);  // Awake runs now and stores it
    EXPECT_EQ(Keeper::Instance(), holder->GetComponent<Keeper>());
}
