/*
 * Runs coroutine tasks that co_await a tween and checks when, or whether, the code after the wait
 * executes. The tests step a World by hand in quarter-second frames, which drives both the tweens
 * and the scheduler that resumes waiting tasks. Counters passed by reference show which tasks got
 * past their wait, and the scheduler's waiting count shows whether one was left behind.
 */
#include <gtest/gtest.h>

#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/Tweens.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float DT = 0.25f;

// The task keeps its own TweenPtr, but resumed is a reference, so the caller's counter must
// outlive any resumption.
Task<> AwaitTween(TweenPtr tween, int& resumed) {
    co_await tween->AwaitCompletion();
    ++resumed;
}

// A component whose member task awaits a tween on its own object.
class Walker : public Component {
public:
    Task<> Walk(int& arrived) {
        co_await Tweens::Move(transform(), {4, 0, 0}, 1.0f)->AwaitCompletion();
        ++arrived;
        transform().SetPosition({9, 9, 9});  // would be a use after free if resumed late
    }
};

class TweenAwaitTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(DT);
    }
    World world;
};

}  // namespace

TEST_F(TweenAwaitTest, ATaskResumesWhenTheTweenCompletesOrIsKilled) {
    Transform& t = world.CreateObject("a")->transform();
    int completed = 0, killed = 0, already = 0;
    TweenPtr move = Tweens::Move(t, {1, 0, 0}, 0.5f);
    TweenPtr other = Tweens::Scale(t, 2.0f, 5.0f);
    AwaitTween(move, completed).Forget();
    AwaitTween(other, killed).Forget();
    Frames(1);
    EXPECT_EQ(completed, 0);
    // The move lasts 0.5 s, two frames of 0.25 s, so of the three frames run by now the second
    // ends the tween and the third has resumed the task.
    Frames(2);
    EXPECT_EQ(completed, 1) << "resumed in the frame after completion";
    other->Kill();
    Frames(1);
    EXPECT_EQ(killed, 1);
    AwaitTween(move, already).Forget();
    EXPECT_EQ(already, 1) << "a finished tween does not suspend";
    EXPECT_EQ(world.scheduler.WaitingCount(), 0u);
}

TEST_F(TweenAwaitTest, AwaitingATweenOfADestroyedObjectNeverHangs) {
    GameObject* target = world.CreateObject("target");
    GameObject* owner = world.CreateObject("walker");
    int resumed = 0, arrived = 0;
    AwaitTween(Tweens::Move(target->transform(), {1, 0, 0}, 10.0f), resumed).Forget();
    owner->AddComponent<Walker>()->Walk(arrived).Forget();
    Frames(1);
    world.Destroy(target);
    world.Destroy(owner);
    Frames(3);
    EXPECT_EQ(resumed, 1) << "an unrelated task resumes once the tween dies with its object";
    EXPECT_EQ(arrived, 0) << "a task of a destroyed object ends instead of resuming";
    EXPECT_EQ(world.scheduler.WaitingCount(), 0u);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenAwaitTest, EndlessTweensAwaitedAtShutdownAreReleased) {
    // Nothing completes this wait; destroying the world must free the coroutine (checked by the leak
    // sanitizer).
    auto* w = new World();
    {
        int resumed = 0;
        // No resumption may happen after this block, because the counter the task refers to dies
        // with it.
        AwaitTween(Tweens::Move(w->CreateObject("x")->transform(), {1, 0, 0}, 1.0f)->SetLoops(-1), resumed)
            .Forget();
        w->Frame(DT);
        EXPECT_EQ(resumed, 0);
    }
    delete w;
    SUCCEED();
}
