/*
 * Plays an animator's states through simulated world frames and checks which state is current, and
 * how far it has run, after a known time. The fixture sets up one animator with looping, one-shot,
 * chained and held states, and each test starts in Idle, steps the world and reads the animator
 * back. Time moves only with world frames, so a read straight after Play sees the new state at
 * time zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::BuildScope scope(world);
        animator = world.CreateObject("model")->AddComponent<Animator>();
        animator->AddState({"Idle", 1.0f, true});
        animator->AddState({"Run", 0.8f, true});
        animator->AddState({"Attack", 0.5f, false});
        // A fourth value names the state that follows: TakeDamage runs 0.25 s, then Recover takes
        // over.
        animator->AddState({"TakeDamage", 0.25f, false, "Recover"});
        animator->AddState({"Recover", 0.25f, false});
        // With the last flag set, Death stays at its end instead of going back to Idle.
        animator->AddState({"Death", 1.0f, false, "", true});
        animator->AddTransition({"Idle", "Run", "IsRunning", true});
        animator->AddTransition({"Run", "Idle", "IsRunning", false});
    }
    // Rounds to the nearest whole frame, so 0.25 s is 15 steps and a product just under a whole
    // number does not lose one.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Frame(FRAME);
    }
    World world;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, NonLoopingStateReturnsToTheDefault) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Run(0.2f);
    animator->Play("Attack");
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
    Run(0.25f);
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    // 0.55 s have now passed since Play. Attack takes 0.5 of them, which leaves about 0.05 s in
    // Idle.
    Run(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NEAR(animator->StateTime(), 0.05f, 0.02f) << "the rest of the step carries over";
}

TEST_F(AnimatorTest, ChainsHoldsLoopsAndRestarts) {
    animator->Play("TakeDamage");
    Run(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Recover");
    Run(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Idle already has about 0.1 s behind it, so it ends near 2.6 loops of one second.
    Run(2.5f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_GT(animator->NormalizedTime(), 2.0f) << "a looping state keeps counting";

    animator->Play("Attack");
    Run(0.2f);
    // Earlier plays have raised the count too, so only the difference is checked.
    int plays = animator->PlayCount();
    animator->Play("Attack");
    EXPECT_EQ(animator->PlayCount(), plays + 1);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f) << "playing the current state restarts it";

    animator->Play("Death");
    Run(3.0f);
    EXPECT_EQ(animator->CurrentState(), "Death");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ParametersAreKeptAndDriveTransitions) {
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_EQ(animator->GetFloat("IdleOffset"), 0.0f);
    animator->SetFloat("IdleOffset", 0.37f);
    animator->SetBool("IsRunning", true);
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Run");
    animator->Play("Attack");
    // Attack ends at 0.5 s while IsRunning is still true, so Idle cannot last.
    Run(0.6f);
    EXPECT_EQ(animator->CurrentState(), "Run") << "back to Idle, which hands over to Run at once";
    animator->SetBool("IsRunning", false);
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("IdleOffset"), 0.37f);
    EXPECT_FALSE(animator->GetBool("IsRunning"));
}

TEST_F(AnimatorTest, UnknownStateIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    animator->Play("Dance");
    // The sink refers to the local vector, so it goes before an ASSERT can leave the test early.
    Log::RemoveSink(sink);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Dance"), std::string::npos);
}
