// When the world wants its next frame: a driver that stops calling Frame on a
// still screen must wake up in time for whatever waits, and the time away must
// reach the waits as if idle frames had run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/RoutineRunner.h"
#include "engine/Scheduler.h"
#include "engine/Tweens.h"
#include "engine/World.h"

using namespace engine;

namespace {

// An empty override is enough: the world goes by whether Update is overridden, not by what it
// does, so one such component makes it want the next frame at once.
class Ticking : public Component {
protected:
    void Update() override {}
};

class Waiter : public Component {
public:
    std::vector<std::string> log;
    // Real seconds pass whatever the time scale is, while game seconds stretch with it: 2 of them
    // at half speed take 4 real ones. Either way the routine logs once, when its wait is over.
    Routine After(double seconds, bool real) {
        if (real)
            co_await WaitRealSeconds(seconds);
        else
            co_await WaitSeconds(seconds);
        log.push_back("due");
    }
    // Never ends, so a world running it has a routine waiting for the very next frame.
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
};

// The counter is held by reference while the task sleeps, so it must outlive the task.
Task<> TaskAfter(double seconds, int& resumed) {
    co_await WaitRealSeconds(seconds);
    ++resumed;
}

TEST(Rest, TheWorldSaysWhenItNextHasWork) {
    struct Case {
        const char* name;
        std::function<void(World&)> set;
        // Seconds counted from the end of the second frame below, when 0.1 s of real time has
        // passed since `set` ran. INFINITY means that only input can bring work.
        double wanted;
    };
    int resumed = 0;
    const std::vector<Case> cases = {
        {"nothing at all: only input", [](World&) {}, INFINITY},
        {"a button alone follows the pointer",
         [](World& w) { w.CreateObject("button")->AddComponent<Button>(); }, INFINITY},
        {"a component updating every frame", [](World& w) { w.CreateObject("t")->AddComponent<Ticking>(); },
         0.0},
        {"a tween",
         [](World& w) {
             // Three seconds outlast the two frames played before the question, so the tween is
             // still running when the world is asked.
             Tweens::LocalMove(w.CreateObject("m")->transform(), {1, 0, 0}, 3.0f);
         },
         0.0},
        {"a loop with an idle frame rate alone",
         [](World& w) {
             Tweens::LocalMove(w.CreateObject("m")->transform(), {1, 0, 0}, 3.0f)
                 ->SetLoops(-1)
                 ->SetIdleFrameRate(12.0f);
         },
         1.0 / 12.0},
        {"the faster of two idle frame rates, before a timed wait",
         [](World& w) {
             // Three wishes compete: the wait has 1.0 - 0.1 = 0.9 s left, the tweens ask for 1/4
             // and 1/5 s, and the shortest, 0.2 s, wins.
             auto* c = w.CreateObject("r")->AddComponent<Waiter>();
             c->StartRoutine(c->After(1.0, true));
             Tweens::LocalMove(w.CreateObject("m")->transform(), {1, 0, 0}, 3.0f)->SetIdleFrameRate(4.0f);
             Tweens::LocalMove(w.CreateObject("n")->transform(), {1, 0, 0}, 3.0f)->SetIdleFrameRate(5.0f);
         },
         1.0 / 5.0},
        {"a timed wait due before an idle frame rate's next frame",
         [](World& w) {
             auto* c = w.CreateObject("r")->AddComponent<Waiter>();
             // After 0.1 s only 0.05 s of this wait is left, less than the 0.2 s between idle
             // frames.
             c->StartRoutine(c->After(0.15, true));
             Tweens::LocalMove(w.CreateObject("m")->transform(), {1, 0, 0}, 3.0f)->SetIdleFrameRate(5.0f);
         },
         0.15 - 0.1},
        {"an idle frame rate beside a tween of every frame",
         [](World& w) {
             Tweens::LocalMove(w.CreateObject("m")->transform(), {1, 0, 0}, 3.0f)->SetIdleFrameRate(12.0f);
             Tweens::LocalMove(w.CreateObject("n")->transform(), {1, 0, 0}, 3.0f);
         },
         0.0},
        {"a routine on frames",
         [](World& w) {
             auto* c = w.CreateObject("r")->AddComponent<Waiter>();
             c->StartRoutine(c->EveryFrame());
         },
         0.0},
        {"a routine on game time, time at half speed",
         [](World& w) {
             // Two frames of 0.05 s move game time by only 0.05 s at this scale; the remaining
             // 1.95 game seconds take 3.9 real ones.
             w.clock.timeScale = 0.5f;
             auto* c = w.CreateObject("r")->AddComponent<Waiter>();
             c->StartRoutine(c->After(2.0, false));
         },
         (2.0 - 0.05) / 0.5},
        {"game time standing still",
         [](World& w) {
             w.clock.timeScale = 0.0f;
             auto* c = w.CreateObject("r")->AddComponent<Waiter>();
             c->StartRoutine(c->After(2.0, false));
         },
         INFINITY},
        {"a task on real time, sooner than a routine",
         [&resumed](World& w) {
             auto* c = w.CreateObject("r")->AddComponent<Waiter>();
             // Leaves 4.9 s, so the answer has to come from the task, which has 1.4 s left.
             c->StartRoutine(c->After(5.0, true));
             TaskAfter(1.5, resumed).Forget();
         },
         1.5 - 0.1},
        {"a held pointer",
         [](World& w) {
             w.CreateObject("button")->AddComponent<Button>();
             w.input().PressPointer({1.0f, 1.0f});
         },
         0.0},
    };
    for (const Case& c : cases) {
        World world;
        c.set(world);
        // The starts run, then each phase's first call says which ones are overridden.
        world.Frame(0.05f);
        world.Frame(0.05f);
        const double wanted = world.SecondsUntilWanted();
        // The difference of two infinities is not a number, so an infinite answer is checked apart
        // from the near comparison.
        if (std::isinf(c.wanted))
            EXPECT_TRUE(std::isinf(wanted)) << c.name << ": " << wanted;
        else
            EXPECT_NEAR(wanted, c.wanted, 1e-6) << c.name;
    }
}

TEST(Rest, TimeRestedReachesTheWaitsWithoutABurstOfFixedSteps) {
    World world;
    auto* waiter = world.CreateObject("r")->AddComponent<Waiter>();
    world.Frame(0.05f);
    // Started after the first frame, so only the 1/60 s frame below counts against its 3 s.
    waiter->StartRoutine(waiter->After(3.0, false));
    world.Frame(1.0f / 60.0f);
    const double wanted = world.SecondsUntilWanted();
    ASSERT_NEAR(wanted, 3.0 - 1.0 / 60.0, 1e-6);
    // The driver rests a little short of the wait and plays one frame.
    const double fixedBefore = world.clock.fixedTime;
    // Rests for about 2.967 s, which leaves one frame's length of the wait.
    world.Rest(wanted - 1.0 / 60.0);
    // Resting moves the clocks but resumes no routine; that is left to the next Frame.
    EXPECT_TRUE(waiter->log.empty());
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(waiter->log, std::vector<std::string>{"due"});
    // At most one fixed step may be outstanding, or later frames would have to catch up on the
    // rest.
    EXPECT_LE(world.clock.time - world.clock.fixedTime, double(world.clock.fixedDeltaTime) + 1e-9);
    EXPECT_GT(world.clock.fixedTime, fixedBefore + 2.9) << "the fixed steps' clock moved with the rest";
    EXPECT_TRUE(std::isinf(world.SecondsUntilWanted()));
}

}  // namespace
