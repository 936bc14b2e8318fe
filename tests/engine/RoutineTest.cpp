/*
 * Steps a world by hand to check when coroutines resume, and that they end with the component that
 * started them. Routines write to a log on their component, and tests compare it after a given
 * number of frames. Guards inside the coroutine bodies count destroyed frames, which shows an
 * ended routine even when it writes nothing. A plain Task is checked last, as it waits in the
 * world's scheduler and not in its routine list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/RoutineRunner.h"
#include "engine/Scheduler.h"
#include "engine/Tweens.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A quarter is exact in binary, so two frames add up to 0.5 with no rounding, and a wait of half a
// second ends on the second frame and not the third.
constexpr float DT = 0.25f;

// Counts frames of routines that were ended rather than finished.
struct FrameGuard {
    int* destroyed;
    // Runs when the coroutine's locals are destroyed, which happens at the normal end of the body
    // too: Timed finishes and still counts one. The counter is borrowed and must outlive the
    // coroutine frame.
    ~FrameGuard() { ++*destroyed; }
};

// Holds one coroutine for each kind of wait or ending under test. The bodies use the component's
// own members after a wait, so they may only be resumed while it is alive.
class Runner : public Component {
public:
    std::vector<std::string> log;
    int framesEnded = 0;

    Routine Timed() {
        FrameGuard guard{&framesEnded};
        log.push_back("begin");
        co_await WaitSeconds(0.5);
        log.push_back("half a second");
        co_await NextFrame();
        log.push_back("next frame");
        co_await WaitRealSeconds(0.5);
        log.push_back("real half second");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        // Reads the clock's flag at the moment of resuming, so the log tells whether the routine
        // woke inside a fixed step or merely in the same frame.
        log.push_back(world().clock.inFixedStep ? "fixed step" : "not in a fixed step");
    }
    Routine Outer() {
        log.push_back("outer");
        co_await Inner();
        log.push_back("outer again");
    }
    Routine Inner() {
        co_await NextFrame();
        log.push_back("inner");
    }
    Routine Failing() {
        co_await NextFrame();
        // Thrown after a wait, so the exception arises while the world runs the routine and not
        // inside the StartRoutine call.
        throw std::runtime_error("broken step");
    }
    Routine CatchesNested() {
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    Routine Forever() {
        FrameGuard guard{&framesEnded};
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
            transform().Translate({1, 0, 0});  // a use after free if resumed on a freed object
        }
    }
    Routine AwaitTween() {
        co_await Tweens::LocalMove(transform(), {1, 0, 0}, 0.5f)->AwaitCompletion();
        log.push_back("tween done");
    }
    Routine StopsItself() {
        co_await NextFrame();
        // Stops the routine that is running this very line. The body goes on to its next wait, so
        // the following line is still logged, but nothing after that wait is.
        StopAllRoutines();
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    }
};

// The parameter is a reference kept in the coroutine frame, so the caller's variable must live
// until the task has finished.
Task<> WaitingTask(int& resumed) {
    co_await WaitSeconds(0.25);
    ++resumed;
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner = world.CreateObject("runner")->AddComponent<Runner>();
        // The sink captures this fixture, while the log is global, so TearDown has to remove it
        // before the fixture goes away.
        sink = Log::AddSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }
    void Frames(int n, float dt = DT) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    World world;
    Runner* runner = nullptr;
    int sink = 0;
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(RoutineTest, WaitsGameTimeFramesAndRealTime) {
    RoutineHandle h = runner->StartRoutine(runner->Timed());
    EXPECT_EQ(runner->log, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    EXPECT_TRUE(world.routines().IsRunning(h));
    Frames(1);
    EXPECT_EQ(runner->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(runner->log.back(), "half a second");
    // With the scale at zero game time stands still, so a wait on game time would never end. The
    // real wait begins in the next frame and needs two more frames of 0.25 s.
    world.clock.timeScale = 0.0f;  // real time goes on
    Frames(1);
    EXPECT_EQ(runner->log.back(), "next frame");
    Frames(1);
    EXPECT_EQ(runner->log.back(), "next frame");
    Frames(1);
    EXPECT_EQ(runner->log.back(), "real half second");
    EXPECT_FALSE(world.routines().IsRunning(h));
    EXPECT_EQ(runner->framesEnded, 1);
    EXPECT_EQ(world.routines().Count(), 0);
}

TEST_F(RoutineTest, FixedStepsNestedRoutinesAndTweens) {
    runner->StartRoutine(runner->Fixed());
    runner->StartRoutine(runner->Outer());
    runner->StartRoutine(runner->AwaitTween());
    EXPECT_EQ(runner->log, std::vector<std::string>{"outer"});
    Frames(1);
    // The fixed step comes before the routine phase in a frame. The outer routine goes on in the
    // same frame in which the inner one ends, without waiting for another.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer", "fixed step", "inner", "outer again"}));
    Frames(1);  // the tween completes in this frame's tween phase
    EXPECT_EQ(runner->log.size(), 4u);
    Frames(1);
    EXPECT_EQ(runner->log.back(), "tween done") << "resumed in the routine phase after the tween completed";
}

TEST_F(RoutineTest, FailuresReachTheAwaitingRoutineOrTheLog) {
    runner->StartRoutine(runner->CatchesNested());
    runner->StartRoutine(runner->Failing());
    Frames(2);
    EXPECT_EQ(runner->log, std::vector<std::string>{"caught broken step"});
    // Only the routine started on its own is logged. The exception of the nested one was caught by
    // the routine awaiting it and must not be reported again.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("broken step"), std::string::npos);
    EXPECT_EQ(world.routines().Count(), 0);
}

TEST_F(RoutineTest, StoppingOneAllOrFromInside) {
    RoutineHandle a = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Forever());
    Frames(1);
    EXPECT_EQ(runner->log.size(), 2u);
    runner->StopRoutine(a);
    EXPECT_EQ(runner->framesEnded, 1) << "the frame is destroyed at once";
    Frames(1);
    // Two ticks from the first frame and one from the routine still running.
    EXPECT_EQ(runner->log.size(), 3u);
    runner->StopAllRoutines();
    EXPECT_EQ(runner->framesEnded, 2);
    runner->StopRoutine(a);  // stopping twice is harmless

    runner->log.clear();
    runner->StartRoutine(runner->StopsItself());
    Frames(3);
    EXPECT_EQ(runner->log, std::vector<std::string>{"after stop"});
    EXPECT_EQ(world.routines().Count(), 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->AwaitTween());
    Frames(1);
    runner->gameObject().SetActive(false);
    EXPECT_EQ(runner->framesEnded, 1);
    EXPECT_EQ(world.routines().Count(), 0);
    runner->gameObject().SetActive(true);
    // Four frames are one second, more than the tween's 0.5 s, so a tween wait that had survived
    // would have logged its line by now.
    Frames(4);
    EXPECT_EQ(runner->log, std::vector<std::string>{"tick"}) << "not resumed after reactivation";

    // A parent's deactivation counts too; an inactive object starts nothing.
    GameObject* parent = world.CreateObject("parent");
    runner->transform().SetParent(&parent->transform());
    runner->StartRoutine(runner->Forever());
    parent->SetActive(false);
    EXPECT_EQ(runner->framesEnded, 2);
    // The refused start returns a handle that tests false and writes the one log line expected
    // below.
    EXPECT_FALSE(runner->StartRoutine(runner->Forever()));
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(RoutineTest, DestructionEndsRoutinesWithoutResumingThem) {
    GameObject* g = world.CreateObject("doomed");
    auto* doomed = g->AddComponent<Runner>();
    // The count is shared because the component holding it is freed with its object. The test's
    // own copy keeps the number readable afterwards.
    auto counter = std::make_shared<int>(0);
    struct Watch : Component {
        std::shared_ptr<int> counter;
        Routine Tick() {
            FrameGuard guard{counter.get()};
            for (;;) co_await NextFrame();
        }
    };
    auto* watch = g->AddComponent<Watch>();
    watch->counter = counter;
    watch->StartRoutine(watch->Tick());
    doomed->StartRoutine(doomed->Forever());
    doomed->StartRoutine(doomed->AwaitTween());
    Frames(1);
    world.Destroy(g);
    Frames(1);  // still alive during this frame, freed at its end
    EXPECT_EQ(*counter, 1) << "the routine's frame was destroyed with its object";
    EXPECT_EQ(world.routines().Count(), 0);
    Frames(3);  // nothing left to resume (a resume would touch freed memory under the sanitizer)
    // The routine awaiting a tween must leave no waiting entry behind in the scheduler either.
    EXPECT_EQ(world.scheduler.WaitingCount(), 0u);
}

TEST_F(RoutineTest, TasksStillUseTheScheduler) {
    int resumed = 0;
    WaitingTask(resumed).Forget();
    // The task has run up to its wait at once and now sits in the scheduler. One frame of 0.25 s
    // is just what it waits for.
    EXPECT_EQ(world.scheduler.WaitingCount(), 1u);
    EXPECT_EQ(world.routines().Count(), 0);
    Frames(1);
    EXPECT_EQ(resumed, 1);
}
