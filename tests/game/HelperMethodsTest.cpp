/*
 * Checks the free helper functions for frame pacing, mobile detection, random picks, enumeration,
 * delayed actions and screen conversion. The pacing and mobile helpers take no world argument, so
 * those tests first construct a world and then look for the effect in it. The delayed actions are
 * routines that advance only while a component hosts them and the test calls Frame, which lets
 * each wait be measured in exact frame times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Extentions.h"
#include "core/HelperMethods.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "units/UnitType.h"

namespace {

struct Phone : engine::Platform {
    bool IsMobile() const override { return true; }
};

// An empty component is enough here: StartRoutine is a component method, so a routine needs some
// component to run on.
class Anchor : public engine::Component {};

}  // namespace

TEST(HelperMethodsTest, FramePacingPresets) {
    engine::World world;
    struct Preset {
        void (*apply)();
        int vSync;
        int fps;
    };
    const Preset presets[] = {
        {HelperMethods::SetVsync1, 1, -1},         {HelperMethods::SetVsync2, 2, -1},
        {HelperMethods::SetVsync0_Default, 0, -1}, {HelperMethods::SetVsync0_60FPS, 0, 60},
        {HelperMethods::SetVsync0_120FPS, 0, 120},
    };
    // The presets run one after another on the same world, so each must overwrite what the last
    // one left: SetVsync0_Default has to bring vSyncCount from 2 back to 0.
    for (const Preset& p : presets) {
        p.apply();
        EXPECT_EQ(world.pacing.vSyncCount, p.vSync);
        EXPECT_EQ(world.pacing.targetFrameRate, p.fps);
    }
}

TEST(HelperMethodsTest, IsMobileOnAPhoneOrWithATouch) {
    engine::World world;
    EXPECT_FALSE(HelperMethods::IsMobile()) << "headless: no platform, no touch";
    world.input().SetTouchCount(1);
    EXPECT_TRUE(HelperMethods::IsMobile());
    // With the touch gone again, the phone platform alone must account for the next true.
    world.input().SetTouchCount(0);
    Phone phone;
    world.SetPlatform(&phone);
    EXPECT_TRUE(HelperMethods::IsMobile());
    // The phone is declared after the world and destroyed before it, so the pointer is cleared
    // while the phone still exists.
    world.SetPlatform(nullptr);
}

TEST(HelperMethodsTest, ShuffleIsAPermutationAndReachesEveryOrder) {
    engine::Random::Seed(7);
    const std::vector<int> source{1, 2, 3};
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> s = HelperMethods::Shuffle(source);
        std::vector<int> sorted = s;
        std::sort(sorted.begin(), sorted.end());
        // Equal after sorting means that no element was lost, repeated or invented.
        ASSERT_EQ(sorted, source);
        ++seen[s];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Chance alone moves a count by about 9 around 100, so 60 lies more than four deviations
    // below, and the fixed seed makes the counts repeatable.
    for (auto& [order, count] : seen) EXPECT_GT(count, 60) << "each of 6 orders near 100 of 600";
    EXPECT_TRUE(HelperMethods::Shuffle(std::vector<int>{}).empty());
}

TEST(HelperMethodsTest, PickRandomTakesAtMostTheSource) {
    const std::vector<std::string> source{"a", "b", "c"};
    // Asking for 5 of 3 yields all three, each once. The order is random, hence the sort before
    // comparing.
    std::vector<std::string> five = Extentions::PickRandom(source, 5);
    std::sort(five.begin(), five.end());
    EXPECT_EQ(five, source);
    EXPECT_EQ(HelperMethods::PickRandom(source, 2).size(), 2u);
    EXPECT_TRUE(HelperMethods::PickRandom(source, -1).empty());
    std::string one = Extentions::PickRandom(source);
    EXPECT_NE(std::find(source.begin(), source.end(), one), source.end());
    // A single pick has no element to return for an empty source, so it throws, unlike the counted
    // form, which returns an empty list.
    EXPECT_THROW(HelperMethods::PickRandom(std::vector<int>{}), std::out_of_range);
}

TEST(HelperMethodsTest, EnumerateAndGetValues) {
    const std::vector<char> input{'a', 'b', 'c'};
    EXPECT_EQ(HelperMethods::Enumerate(input, 1),
              (std::vector<std::pair<char, int>>{{'a', 1}, {'b', 2}, {'c', 3}}));
    EXPECT_TRUE(HelperMethods::Enumerate(std::vector<int>{}, 5).empty());

    std::vector<UnitType> values = HelperMethods::GetValues<UnitType>();
    ASSERT_EQ(values.size(), 9u);
    // The values come in numeric order from 0 to 8 without gaps.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(static_cast<int>(values[i]), static_cast<int>(i));
}

TEST(HelperMethodsTest, WaitAndDoWaitsGameTime) {
    engine::World world;
    Anchor* anchor = world.CreateObject("anchor")->AddComponent<Anchor>();
    world.clock.timeScale = 0.5f;  // one real second is half a game second
    int calls = 0;
    anchor->StartRoutine(HelperMethods::WaitAndDo(1.0f, [&] { ++calls; }));
    anchor->StartRoutine(HelperMethods::WaitAndDo(0.0f, nullptr));  // no action: nothing to call
    for (int i = 0; i < 10; ++i) world.Frame(0.19f);                // 0.95 game seconds
    EXPECT_EQ(calls, 0);
    // Twelve frames make 12 * 0.19 * 0.5 = 1.14 game seconds, past the wait of 1.
    for (int i = 0; i < 2; ++i) world.Frame(0.19f);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 20; ++i) world.Frame(0.19f);
    EXPECT_EQ(calls, 1);
}

TEST(HelperMethodsTest, WaitUpdateAndDoWaitsForThePhysicsStep) {
    engine::World world;
    Anchor* anchor = world.CreateObject("anchor")->AddComponent<Anchor>();
    int calls = 0;
    anchor->StartRoutine(HelperMethods::WaitUpdateAndDo([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    world.Frame(world.clock.fixedDeltaTime / 2);  // no fixed step due yet
    EXPECT_EQ(calls, 0);
    // Together the two frames cover one and a half fixed steps, so one step has now run.
    world.Frame(world.clock.fixedDeltaTime);
    EXPECT_EQ(calls, 1);
}

TEST(HelperMethodsTest, ScreenConversionsRoundTripThroughTheCamera) {
    engine::World world;
    world.input().SetScreenSize({540, 960});
    engine::Camera* camera = world.CreateObject("cam")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 0, -10});  // looks along +z at the z = 0 plane
    glm::vec2 centre = HelperMethods::WorldToScreen({0, 0, 0}, *camera);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    glm::vec3 world0 = HelperMethods::ScreenToWorld({100, 700}, *camera);
    EXPECT_NEAR(world0.z, 0.0f, 1e-4f) << "depth is minus the camera's z";
    glm::vec2 back = HelperMethods::WorldToScreen(world0, *camera);
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 700.0f, 1e-2f);
}
