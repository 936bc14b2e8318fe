/*
 * Checks a unit's life on a small field: hits, death, running, and the animator that follows its
 * notifications. Hits take effect at once, while removal of a dead unit waits for the frame to
 * end, so the tests choose with care when to call Frame. Placed enemies need one frame before
 * their health can be read or reduced. Most expectations compare the exact order of events caught
 * by a Recorder.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Haptics.h"
#include "engine/Random.h"
#include "support/FieldFixture.h"
#include "units/UnitAnimator.h"

using fixture::Battle;

namespace {

// Records a unit's notifications in order, with the haptic pulses played between them.
struct Recorder {
    std::vector<std::string> events;
    // The handlers capture this object and are not removed, so the unit must raise nothing once
    // the recorder is gone.
    Recorder(Unit& unit, engine::World& world) {
        unit.TakingDamage.Add([this] { events.push_back("TakingDamage"); });
        unit.Dying.Add([this] { events.push_back("Dying"); });
        unit.Attacking.Add([this] { events.push_back("Attacking"); });
        unit.Running.Add([this](bool on) { events.push_back(on ? "Running(true)" : "Running(false)"); });
        unit.OnHealthChange.Add(
            [this](int hp) { events.push_back("OnHealthChange(" + std::to_string(hp) + ")"); });
        (void)world;
    }
};

std::vector<float> PulseMilliseconds(engine::World& world) {
    std::vector<float> out;
    for (const auto& p : world.haptics().Played()) out.push_back(p.seconds * 1000.0f);
    return out;
}

}  // namespace

TEST(UnitTest, TakeDamageAppliesUnclampedHealthAndVibrates) {
    struct Case {
        int health, damage, after;
        bool dead;
        float pulse;
    };
    // Health may go below zero: 5 - 8 = -3. A killing hit pulses for 60 ms and a survived one for
    // 40 ms, and a hit of 0 still announces itself and pulses.
    for (const Case& c : {Case{5, 8, -3, true, 60}, Case{5, 5, 0, true, 60}, Case{5, 0, 5, false, 40}}) {
        Battle b;
        b.Build();
        EnemyUnit* unit = b.PlaceEnemy(1, 1, c.health, 1);
        b.Frame();
        ASSERT_EQ(unit->Health(), c.health);
        Recorder r(*unit, b.world);
        // Drops pulses played during setup, so the check below counts only this hit's.
        b.world.haptics().ClearRecord();

        engine::Task<> hit = unit->TakeDamage(c.damage);
        EXPECT_TRUE(hit.IsDone()) << "a hit settles at once";
        EXPECT_EQ(unit->Health(), c.after);
        EXPECT_EQ(unit->IsDead(), c.dead);
        std::vector<std::string> expected{"TakingDamage", "OnHealthChange(" + std::to_string(c.after) + ")"};
        if (c.dead) expected.push_back("Dying");
        EXPECT_EQ(r.events, expected);
        EXPECT_EQ(PulseMilliseconds(b.world), std::vector<float>{c.pulse});

        // Only this frame removes a dead unit and frees its cell; a survivor keeps the cell
        // occupied.
        b.Frame();
        EXPECT_EQ(b.Enemy(1, 1)->IsEmpty(), c.dead);
    }
}

// Results are held at the integer limits. With health 1, a hit of the lowest integer would give 1
// + 2147483648 = 2147483649, which doesn't fit, so it stops at 2147483647. The other way, 1 -
// 2147483647 = -2147483646 still fits and is kept.
TEST(UnitTest, HealthStaysInsideThe32BitRangeWhateverTheHit) {
    const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    struct Case {
        int health, damage, after;
        bool dead;
    };
    // A negative hit heals; no hit wraps the health round to the other end.
    for (const Case& c :
         {Case{1, top, 1 - top, true}, Case{top, top, 0, true}, Case{1, bottom, top, false},
          Case{top, -1, top, false}, Case{10, -10, 20, false}, Case{top, bottom, top, false}}) {
        SCOPED_TRACE(std::to_string(c.health) + " hit by " + std::to_string(c.damage));
        Battle b;
        b.Build();
        EnemyUnit* unit = b.PlaceEnemy(1, 1, c.health, 1);
        b.Frame();
        unit->TakeDamage(c.damage).Forget();
        EXPECT_EQ(unit->Health(), c.after);
        EXPECT_EQ(unit->IsDead(), c.dead);
    }
}

TEST(UnitTest, AHitOnADeadUnitOnlyAnnouncesItself) {
    Battle b;
    b.Build();
    EnemyUnit* unit = b.PlaceEnemy(0, 0, 5, 1);
    b.Frame();
    unit->TakeDamage(5).Forget();
    // Attached after the killing hit, so it sees only the second one. No frame may run in between,
    // since that would destroy the unit.
    Recorder r(*unit, b.world);
    b.world.haptics().ClearRecord();
    unit->TakeDamage(3).Forget();
    EXPECT_EQ(r.events, std::vector<std::string>{"TakingDamage"});
    // Stays at 0 rather than falling to -3, and neither a health change nor a second death is
    // raised.
    EXPECT_EQ(unit->Health(), 0);
    EXPECT_TRUE(b.world.haptics().Played().empty());
}

TEST(UnitTest, DeathLeavesTheObjectReadableUntilTheEndOfTheFrame) {
    Battle b;
    b.Build();
    EnemyUnit* unit = b.PlaceEnemy(2, 2, 4, 1);
    b.Frame();
    // The Ref turns false once the unit is destroyed, whereas the raw pointer would dangle, so the
    // checks after the hit go through the Ref.
    engine::Ref<Unit> ref = unit;
    unit->TakeDamage(10).Forget();
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->IsDead());
    // The cell still counts as occupied until the frame ends.
    EXPECT_FALSE(b.Enemy(2, 2)->IsEmpty());
    b.Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(b.Enemy(2, 2)->IsEmpty());
}

TEST(UnitTest, RunTakesAFixedTimeWhateverTheDistance) {
    for (float distance : {0.0f, 1.0f, 9.0f}) {
        Battle b;
        b.Build();
        PlayerUnit* unit = b.PlaceSoldier(0, 0, ::UnitType::Warrior);
        Recorder r(*unit, b.world);
        const glm::vec3 target = unit->transform().Position() + glm::vec3(distance, 0, 0);
        engine::Task<> run = unit->Run(target);
        // Raised within the call itself, before any frame has passed.
        EXPECT_EQ(r.events, std::vector<std::string>{"Running(true)"});
        // The tolerance is one and a half frames, 0.025 s, as time advances in steps of 1/60 s. A
        // run that never ends returns -1 and fails here too.
        EXPECT_NEAR(b.RunToEnd(run), Unit::RUN_DURATION, 1.5 / 60) << distance;
        EXPECT_EQ(unit->transform().Position(), target);
        EXPECT_EQ(r.events, (std::vector<std::string>{"Running(true)", "Running(false)"}));
    }
}

TEST(UnitTest, DestroyedMidRunTheUnitStopsAndNothingTouchesIt) {
    Battle b;
    b.Build();
    PlayerUnit* unit = b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    engine::Task<> run = unit->Run(unit->transform().Position() + glm::vec3(0, 0, 6));
    // Eighteen frames, which has to stay shorter than RUN_DURATION for the unit to be destroyed
    // while still running.
    b.Seconds(0.3);
    b.world.Destroy(&unit->gameObject());
    b.Seconds(1.0);
    // The task must finish with a fault instead of hanging, or anything awaiting it would never
    // resume. The unit pointer is no longer valid here, so only the task is examined.
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(run.IsFaulted()) << "the run's owner is gone";
}

TEST(UnitTest, AnimatorFollowsTheUnitsNotifications) {
    // A fixed seed makes the two idle offsets compared below the same on every run.
    engine::Random::Seed(7);
    Battle b;
    b.Build();
    auto makeAnimated = [&]() {
        engine::Template<EnemyUnit> tpl("Animated", [](engine::GameObject& root) -> EnemyUnit* {
            auto* unit = root.AddComponent<EnemyUnit>();
            unit->_health = 10;
            auto* animator = root.AddComponent<engine::Animator>();
            // The states are registered under the names the unit's notifications switch to.
            for (const char* state : {"Idle", "Attack", "Death", "TakeDamage"}) animator->AddState({state});
            root.AddComponent<UnitAnimator>()->_animator = animator;
            return unit;
        });
        return tpl.Instantiate();
    };
    EnemyUnit* first = makeAnimated();
    EnemyUnit* second = makeAnimated();
    auto* animator = first->gameObject().GetComponent<engine::Animator>();
    // Already set when the template is instantiated, before the unit's first frame.
    const float offset = animator->GetFloat("IdleOffset");
    EXPECT_GE(offset, 0.0f);
    EXPECT_LE(offset, 1.0f);
    EXPECT_NE(offset, second->gameObject().GetComponent<engine::Animator>()->GetFloat("IdleOffset"));

    // Lets the health of 10 arrive first, so the hit of 1 leaves 9 and plays the damage state
    // instead of the death one.
    b.Frame();
    first->Attacking.Raise();
    EXPECT_EQ(animator->CurrentState(), UnitAnimator::KEY_ATTACK);
    first->TakeDamage(1).Forget();
    EXPECT_EQ(animator->CurrentState(), UnitAnimator::KEY_TAKE_DAMAGE);
    // Running changes a flag on the animator, unlike attacks, hits and death, which are checked
    // through its current state.
    first->Running.Raise(true);
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    first->Running.Raise(false);
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    first->TakeDamage(100).Forget();
    EXPECT_EQ(animator->CurrentState(), UnitAnimator::KEY_DEATH);
}
