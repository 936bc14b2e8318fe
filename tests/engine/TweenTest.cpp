/*
 * Drives tweens through a World one frame at a time and compares the resulting transforms, plain
 * variables and callback counts with values worked out by hand. It covers easing curves, delays
 * and loops, ending tweens by handle, target or ID, the different kinds of tweened value, and what
 * happens when a linked object is destroyed. Many tests ask for a linear ease, because an unset
 * one follows a project-wide default and would bend the expected numbers. Play time comes from the
 * frames a test runs, so their count times their step decides how far a tween has got.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/TweenSettings.h"
#include "engine/Tweens.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float DT = 0.25f;  // exact in binary, so tween times add up exactly

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n, float dt = DT) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    Transform& MakeTransform(const std::string& name = "thing") {
        return world.CreateObject(name)->transform();
    }

    World world;
};

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. The dot is the cosine of half the angle between them, which makes this limit a
// tolerance of about 1.6 degrees.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-4f;
}

}  // namespace

// --- Easing ------------------------------------------------------------------------

TEST(EaseTest, KnownPointsOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Each value follows from its curve's formula: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125 and
    // OutQuint at 0.5 is 1 - 0.5^5 = 0.96875. The Back curves and OutElastic leave the 0 to 1
    // range by design, so results must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    // The loop relies on the enumerators running without gaps from Linear to InOutBounce; a curve
    // placed outside that range would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << e;
        EXPECT_NEAR(EvaluateEase(ease, 2.0f), 1.0f, 1e-5f) << e;
        EXPECT_NEAR(EvaluateEase(ease, -1.0f), 0.0f, 1e-5f) << e;
    }
}

TEST_F(TweenTest, UnsetEaseFollowsTheProjectDefault) {
    EXPECT_EQ(TweenSettings::defaultEase, Ease::OutQuad);
    Transform& t = MakeTransform();
    Tweens::Move(t, {4, 0, 0}, 1.0f);
    Frames(2);
    EXPECT_NEAR(t.Position().x, 3.0f, 1e-5f);  // OutQuad at one half is 0.75

    const Ease saved = TweenSettings::defaultEase;
    TweenSettings::defaultEase = Ease::Linear;
    Transform& u = MakeTransform();
    Tweens::Move(u, {4, 0, 0}, 1.0f);
    Frames(2);
    // Restored only after the frames have run, so the result does not depend on when a tween looks
    // the default up, and later tests get the usual value back.
    TweenSettings::defaultEase = saved;
    EXPECT_NEAR(u.Position().x, 2.0f, 1e-5f);
}

// --- Timing ------------------------------------------------------------------------

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    Transform& t = MakeTransform();
    int completed = 0;
    TweenPtr tween =
        Tweens::Move(t, {4, 0, 8}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    Frames(1);
    ExpectVec(t.Position(), {1, 0, 2});
    EXPECT_NEAR(tween->Elapsed(), 0.25f, 1e-6f);
    Frames(3);
    ExpectVec(t.Position(), {4, 0, 8});
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    Transform& t = MakeTransform();
    bool started = false;
    Tweens::Move(t, {4, 0, 0}, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnStart([&] { started = true; });
    Frames(1);
    EXPECT_FALSE(started);
    t.SetPosition({2, 0, 0});  // moved by someone else during the delay
    Frames(1);
    EXPECT_TRUE(started);
    ExpectVec(t.Position(), {2, 0, 0});
    // The delay ended exactly at the last frame, so this is half of the 1 s duration: 2 + (4 - 2)
    // * 0.5 = 3. A start read at creation would give 2.
    Frames(2);
    ExpectVec(t.Position(), {3, 0, 0});  // halfway from where it was at the start
}

TEST_F(TweenTest, ATweenMadeInTheTweenPhaseFirstAdvancesInTheNextFrame) {
    Transform& t = MakeTransform();
    TweenPtr second;
    // The call fires in the first frame, while tweens are being advanced. The tween it makes must
    // not receive that frame's 0.25 s, or it would already have moved in the frame that created
    // it.
    Tweens::DelayedCall(0.25f, [&] { second = Tweens::Move(t, {4, 0, 0}, 1.0f)->SetEase(Ease::Linear); });
    Frames(1);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->Elapsed(), 0.0f);
    ExpectVec(t.Position(), {0, 0, 0});
    Frames(1);
    ExpectVec(t.Position(), {1, 0, 0});
}

TEST_F(TweenTest, Loops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected;  // x after each frame of 0.25 s, end 4, duration 1, linear
    };
    // The fourth frame lands exactly on the cycle boundary. Restart shows the new cycle's start
    // there, 0, and reaches 4 only when the last cycle ends; Yoyo shows the turning point;
    // Incremental starts its second cycle from 4. The ninth frame checks that a finished tween
    // holds its value and that the endless one turns round again.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4, 4}},
        {"yoyo", 2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 0}},
        {"incremental", 2, LoopType::Incremental, {1, 2, 3, 4, 5, 6, 7, 8, 8}},
        {"yoyo forever", -1, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Transform& t = MakeTransform(c.name);
        TweenPtr tween = Tweens::Move(t, {4, 0, 0}, 1.0f)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Frames(1);
            EXPECT_NEAR(t.Position().x, c.expected[i], 1e-4f) << c.name << " frame " << i;
        }
        EXPECT_EQ(tween->IsActive(), c.loops < 0) << c.name;
        tween->Kill();
    }
    TweenPtr endless = Tweens::Move(MakeTransform(), {1, 0, 0}, 1.0f)->SetLoops(-1)->SetId("endless");
    // The total duration counts every loop, so an endless tween has an infinite one; passing false
    // asks for a single cycle.
    EXPECT_EQ(endless->Duration(), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(endless->Duration(false), 1.0f);
    EXPECT_EQ(Tweens::Complete("endless"), 0) << "an endless tween cannot complete";
    EXPECT_TRUE(endless->IsActive());
}

TEST_F(TweenTest, KillAndComplete) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        float x;
        int completed;
        int killed;
    };
    // One frame has brought x to 1 when the action runs. A plain kill leaves it there, and
    // completing jumps to 4. The silent completion skips OnKill as well as OnComplete, although
    // the tween ends.
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 1.0f, 0, 1},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 4.0f, 1, 1},
        {"complete", [](Tween& t) { t.Complete(); }, 4.0f, 1, 1},
        {"complete silently", [](Tween& t) { t.Complete(false); }, 4.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Transform& t = MakeTransform(c.name);
        int completed = 0, killed = 0;
        TweenPtr tween = Tweens::Move(t, {4, 0, 0}, 1.0f)
                             ->SetEase(Ease::Linear)
                             ->OnComplete([&] { ++completed; })
                             ->OnKill([&] { ++killed; });
        Frames(1);
        c.act(*tween);
        EXPECT_FALSE(tween->IsActive()) << c.name;
        Frames(2);
        EXPECT_NEAR(t.Position().x, c.x, 1e-5f) << c.name;
        EXPECT_EQ(completed, c.completed) << c.name;
        EXPECT_EQ(killed, c.killed) << c.name;
    }
}

TEST_F(TweenTest, KillAndCompleteByTargetAndById) {
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    int token = 0;
    TweenPtr a1 = Tweens::Move(a, {1, 0, 0}, 1.0f);
    TweenPtr a2 = Tweens::Scale(a, 2.0f, 1.0f);
    TweenPtr b1 = Tweens::Move(b, {1, 0, 0}, 1.0f)->SetId("slide");
    float value = 0.0f;
    // A tween built from a getter and setter names no transform, so an ID is what the calls below
    // find it by. An ID may be a string or an address, here that of a local variable.
    TweenPtr v = Tweens::To([&] { return value; }, [&](float x) { value = x; }, 5.0f, 1.0f)->SetId(&token);
    Frames(1);
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(a1->IsActive());
    EXPECT_FALSE(a2->IsActive());
    EXPECT_TRUE(b1->IsActive());
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::Complete("slide", false), 1);
    ExpectVec(b.Position(), {1, 0, 0});
    EXPECT_EQ(Tweens::Complete(&token), 1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(Tweens::Kill(&a), 0) << "killed tweens are not counted again";

    Tweens::Move(a, {1, 0, 0}, 1.0f);
    Tweens::Move(b, {2, 0, 0}, 1.0f);
    // Every earlier tween has ended, so only the two new ones are counted. Completing first puts b
    // at its end value.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    ExpectVec(b.Position(), {2, 0, 0});
}

TEST_F(TweenTest, PauseRestartAndKeepingACompletedTween) {
    Transform& t = MakeTransform();
    TweenPtr tween = Tweens::Move(t, {4, 0, 0}, 1.0f)->SetEase(Ease::Linear)->SetAutoKill(false);
    Frames(1);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    // Paused frames add no play time, so x stays at 1 and the three frames after Play make up
    // exactly the full second.
    Frames(2);
    ExpectVec(t.Position(), {1, 0, 0});
    tween->Play();
    Frames(3);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive()) << "kept alive without auto-kill";
    tween->Restart();
    ExpectVec(t.Position(), {0, 0, 0});
    Frames(2);
    ExpectVec(t.Position(), {2, 0, 0});
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsIgnoreTheTimeScale) {
    // Game time stands still while each frame still passes 0.25 s of real time, which the last
    // argument of DelayedCall and SetUpdate(true) select.
    world.clock.timeScale = 0.0f;
    int gameCalls = 0, realCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Frames(1);
    EXPECT_EQ(realCalls, 0);
    Frames(1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
    Frames(8);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_FLOAT_EQ(value, 1.0f);
    world.clock.timeScale = 1.0f;
    Frames(2);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    Transform& t = MakeTransform();
    t.SetPosition({1, 0, 0});
    // The third argument is now a speed: from 1 to 7 is 6 units, which at 2 units per second takes
    // 3 s. The distance depends on where the transform is at the start, so Duration is checked
    // after a first frame.
    TweenPtr tween = Tweens::Move(t, {7, 0, 0}, 2.0f)->SetSpeedBased()->SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(tween->Duration(), 3.0f);
    ExpectVec(t.Position(), {1.5f, 0, 0});
    Frames(10);
    EXPECT_TRUE(tween->IsActive());
    Frames(1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_NEAR(tween->Elapsed(), 3.0f, 1e-6f);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    Transform& t = MakeTransform();
    t.SetLocalPosition({1, 2, 3});
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f)->SetRelative();
    // The two tweens overlap on one position. This one must write y alone, so that x still ends at
    // 1 + 1 = 2 and z stays 3.
    Tweens::LocalMoveY(t, 5.0f, 0.5f);  // another axis at the same time
    Frames(2);
    ExpectVec(t.LocalPosition(), {2, 5, 3});
}

TEST_F(TweenTest, RotationModes) {
    Transform& full = MakeTransform("full");
    Transform& shortest = MakeTransform("shortest");
    Transform& added = MakeTransform("added");
    added.SetLocalEulerAngles({0, 90, 0});
    // A quarter of 3 s turns this one by 90 degrees. The mode matters because start and end are
    // the same orientation, and the default mode finds nothing to turn.
    Tweens::LocalRotate(full, {0, 360, 0}, 3.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Tweens::LocalRotate(shortest, {0, 360, 0}, 3.0f)->SetEase(Ease::Linear);
    Tweens::LocalRotate(added, {90, 0, 0}, 3.0f, RotateMode::LocalAxisAdd)->SetEase(Ease::Linear);
    Frames(3);  // a quarter of the way
    EXPECT_TRUE(SameRotation(full.LocalRotation(), Transform::Euler({0, 90, 0})));
    EXPECT_TRUE(SameRotation(shortest.LocalRotation(), glm::quat(1, 0, 0, 0)))
        << "360 degrees is no turn the short way";
    Frames(3);
    EXPECT_TRUE(SameRotation(full.LocalRotation(), Transform::Euler({0, 180, 0})));
    Frames(6);
    EXPECT_TRUE(SameRotation(full.LocalRotation(), glm::quat(1, 0, 0, 0)));
    // The added turn is multiplied on the right, so it goes about the object's own x axis as
    // already turned by the 90 degrees around y.
    EXPECT_TRUE(
        SameRotation(added.LocalRotation(), Transform::Euler({0, 90, 0}) * Transform::Euler({90, 0, 0})));

    Transform& world_ = MakeTransform("world");
    const glm::quat target = Transform::Euler({0, -90, 0});
    Tweens::Rotate(world_, target, 0.5f);
    Frames(2);
    EXPECT_TRUE(SameRotation(world_.Rotation(), target));
}

TEST_F(TweenTest, PunchSwingsAndReturnsToTheStart) {
    Transform& once = MakeTransform("once");
    // With a single swing the scale goes from 1 to 1 - 0.25 = 0.75 and back to 1.
    Tweens::PunchScale(once, {-0.25f, -0.25f, -0.25f}, 1.0f, 1, 1.0f)->SetEase(Ease::Linear);
    Frames(2);
    ExpectVec(once.LocalScale(), {0.75f, 0.75f, 0.75f});  // the full punch at the middle of a single swing
    Frames(2);
    ExpectVec(once.LocalScale(), {1, 1, 1});

    Transform& many = MakeTransform("many");
    many.SetLocalPosition({1, 1, 1});
    Tweens::PunchPosition(many, {0, 2, 0}, 1.0f, 10, 0.5f)->SetEase(Ease::Linear);
    float highest = 0.0f, lowest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // Forty small steps cover the 1 s duration finely enough to catch swings to both sides,
        // which quarter-second frames could miss.
        world.Frame(1.0f / 40.0f);
        highest = std::max(highest, many.LocalPosition().y - 1.0f);
        lowest = std::min(lowest, many.LocalPosition().y - 1.0f);
    }
    EXPECT_LE(highest, 2.0f + 1e-4f);
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(lowest, 0.0f) << "swings past the start";
    EXPECT_GE(lowest, -1.0f - 1e-4f) << "elasticity 0.5 halves the swings past the start";
    ExpectVec(many.LocalPosition(), {1, 1, 1});
}

TEST_F(TweenTest, ShakeUsesTheEngineRandomStaysWithinStrengthAndReturns) {
    // Each run seeds the generator and shakes a fresh transform for 20 steps of 1/40 s, exactly
    // the 0.5 s duration. The shake is therefore over before the next run, and equal seeds must
    // give equal paths.
    auto run = [&](std::uint64_t seed) {
        Random::Seed(seed);
        Transform& t = MakeTransform();
        t.SetLocalPosition({5, 5, 5});
        Tweens::ShakePosition(t, 0.5f, 0.3f, 20, 90.0f, false, true);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 20; ++i) {
            world.Frame(1.0f / 40.0f);
            path.push_back(t.LocalPosition());
            EXPECT_LE(glm::length(t.LocalPosition() - glm::vec3(5)), 0.3f + 1e-4f);
        }
        ExpectVec(t.LocalPosition(), {5, 5, 5});
        return path;
    };
    const auto first = run(7);
    const auto again = run(7);
    ASSERT_EQ(first.size(), again.size());
    float moved = 0.0f;
    for (size_t i = 0; i < first.size(); ++i) {
        ExpectVec(first[i], again[i], 1e-6f);
        moved = std::max(moved, glm::length(first[i] - glm::vec3(5)));
    }
    // A shake that never moved would pass the checks above, so some real movement is required.
    EXPECT_GT(moved, 0.05f);

    glm::vec2 anchored{10, 20};
    Tweens::Shake2D([&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, 0.25f, 4.5f, 20, 70.0f,
                    true, false);
    // Five steps of 1/30 s stay inside the 0.25 s duration, so the snapping is seen mid-shake; the
    // longer frame after the loop finishes it.
    for (int i = 0; i < 5; ++i) {
        world.Frame(1.0f / 30.0f);
        EXPECT_EQ(anchored, glm::round(anchored)) << "snapped to whole units";
    }
    Frames(1);
    EXPECT_EQ(anchored, glm::vec2(10, 20));
}

TEST_F(TweenTest, LocalJumpIsAStraightMovePlusArcs) {
    Transform& one = MakeTransform("one");
    Transform& two = MakeTransform("two");
    Tweens::LocalJump(one, {4, 0, 0}, 2.0f, 1, 1.0f)->SetEase(Ease::Linear);
    Tweens::LocalJump(two, {4, 0, 0}, 2.0f, 2, 1.0f)->SetEase(Ease::Linear);
    // At a quarter of the way a single arc of height 2 is at 4 * 2 * 0.25 * 0.75 = 1.5. With two
    // jumps the same moment is the middle of the first arc, so the full 2.
    Frames(1);
    ExpectVec(one.LocalPosition(), {1, 1.5f, 0});
    ExpectVec(two.LocalPosition(), {1, 2, 0});
    Frames(1);
    ExpectVec(one.LocalPosition(), {2, 2, 0});
    ExpectVec(two.LocalPosition(), {2, 0, 0});
    Frames(2);
    ExpectVec(one.LocalPosition(), {4, 0, 0});
    ExpectVec(two.LocalPosition(), {4, 0, 0});
}

TEST_F(TweenTest, GenericValuesCountersAndSnapping) {
    int coins = 0;
    glm::vec4 colour{1, 1, 1, 0};
    float fill = 0.0f;
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 1, 1, 1), 1.0f)
        ->SetEase(Ease::Linear);
    Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 3.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetSnapping();
    Frames(2);
    EXPECT_EQ(coins, 5);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_FLOAT_EQ(fill, 2.0f);  // 1.5 rounds to 2
    Frames(2);
    EXPECT_EQ(coins, 10);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
}

// --- Links ---------------------------------------------------------------------------

TEST_F(TweenTest, LinkedTweensDieWithTheirObjectWithoutTouchingIt) {
    GameObject* g = world.CreateObject("doomed");
    Transform& t = g->transform();
    int callbacks = 0;
    // Both callbacks raise one counter, so a single zero proves that neither ran. An explicit Kill
    // would have run OnKill.
    TweenPtr move =
        Tweens::Move(t, {4, 0, 0}, 1.0f)->OnComplete([&] { ++callbacks; })->OnKill([&] { ++callbacks; });
    TweenPtr spin = Tweens::LocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)->SetLoops(-1);
    // Still in its delay when the object goes, so it must be killed without having started.
    TweenPtr shake = Tweens::ShakePosition(t, 1.0f, 1.0f)->SetDelay(0.5f);
    float alpha = 0.0f;
    // No transform is named here, so the link has to be set by hand.
    TweenPtr fade = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1.0f)->SetLink(*g);
    SequencePtr seq = Tweens::MakeSequence();
    float other = 0.0f;
    // The scale depends on the doomed transform and the joined tween does not, so the sequence
    // must drop one child and carry on with the other.
    seq->Append(Tweens::Scale(t, 2.0f, 0.5f))
        ->Join(Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                   ->SetEase(Ease::Linear));
    Frames(1);
    world.Destroy(g);
    const float alphaBefore = alpha;
    Frames(8);  // the transform is freed at the end of the first of these frames
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(spin->IsActive());
    EXPECT_FALSE(shake->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(callbacks, 0) << "a tween killed with its object runs no callbacks";
    EXPECT_GT(alpha, alphaBefore) << "still advanced in the frame of the Destroy call";
    EXPECT_FLOAT_EQ(other, 1.0f) << "the unlinked part of the sequence plays on";
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    // Killing or completing a dead tween is harmless.
    move->Kill(true);
    spin->Complete();
    EXPECT_EQ(Tweens::Kill(&t), 0);
}
