/*
 * Plays sequences of tweens frame by frame and checks where each child starts, what values it
 * leaves and when callbacks fire. Children are mostly float tweens that write into a shared array,
 * while callbacks append names to a shared list, so the two together show the sequence's position
 * and the order of events. A sequence is built in full before its first frame, and from then on
 * World::Frame moves it and its children together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Tweens.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr float DT = 0.25f;

// Float values tweened from 0 to 1, linear, so a value reads as the fraction played.
class TweenSequenceTest : public ::testing::Test {
protected:
    // The lambdas reach values through the fixture, so index must stay below its size of 8, and
    // tests with several tweens give each its own index.
    TweenPtr Value(int index, float duration) {
        return Tweens::To([this, index] { return values[static_cast<size_t>(index)]; },
                          [this, index](float v) { values[static_cast<size_t>(index)] = v; }, 1.0f, duration)
            ->SetEase(Ease::Linear);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(DT);
    }
    // Only the leading entries are compared; a list shorter than values leaves the rest unchecked.
    void ExpectValues(std::vector<float> expected, const std::string& when) {
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-4f) << when << " #" << i;
    }

    World world;
    std::vector<float> values = std::vector<float>(8, 0.0f);
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacksLandWhereExpected) {
    SequencePtr seq = Tweens::MakeSequence();
    seq->Append(Value(0, 1.0f))          // 0 .. 1
        ->Append(Value(1, 1.0f))         // 1 .. 2
        ->Join(Value(2, 0.5f))           // 1 .. 1.5, with the previous append
        ->Insert(0.25f, Value(3, 2.0f))  // 0.25 .. 2.25, absolute
        ->Join(Value(4, 0.5f))           // 1 .. 1.5: Insert does not move the join point
        ->AppendInterval(0.5f)           // 2.25 .. 2.75
        ->AppendCallback([this] { calls.push_back("end"); })
        ->InsertCallback(0.5f, [this] { calls.push_back("half"); });
    // The inserted tween ends last, at 0.25 + 2 = 2.25, and the interval adds 0.5.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.75f);
    Frames(1);  // 0.25
    ExpectValues({0.25f, 0, 0, 0, 0}, "0.25");
    EXPECT_TRUE(calls.empty());
    Frames(4);  // 1.25
    ExpectValues({1, 0.25f, 0.5f, 0.5f, 0.5f}, "1.25");
    EXPECT_EQ(calls, std::vector<std::string>{"half"});
    Frames(4);  // 2.25
    ExpectValues({1, 1, 1, 1, 1}, "2.25");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(seq->IsActive());
    Frames(2);  // 2.75
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "end"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenSequenceTest, PrependMovesEverythingBack) {
    SequencePtr seq = Tweens::MakeSequence();
    // Each prepend goes in front of what is there, so the interval added last plays first: 0.25 +
    // 0.5 + 1 = 1.75.
    seq->Append(Value(0, 1.0f))->Prepend(Value(1, 0.5f))->PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq->Duration(), 1.75f);
    Frames(2);  // 0.5: the prepended tween runs 0.25 .. 0.75
    ExpectValues({0, 0.5f}, "0.5");
    Frames(2);  // 1.0: the first appended one now runs 0.75 .. 1.75
    ExpectValues({0.25f, 1}, "1.0");
}

TEST_F(TweenSequenceTest, ChildrenReadTheirStartValuesWhenTheirTurnComes) {
    Transform& t = world.CreateObject("mover")->transform();
    SequencePtr seq = Tweens::MakeSequence();
    seq->Append(Tweens::Move(t, {2, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        ->Append(Tweens::Move(t, {2, 4, 0}, 0.5f)->SetEase(Ease::Linear));
    EXPECT_EQ(Tweens::PlayingCount(), 1) << "children are driven by the sequence alone";
    // At 0.75 s the second move is halfway, so y is 2. x stays at 2 because that move read its
    // start at 0.5 s; a start read at creation would give x = 1.
    Frames(3);
    EXPECT_NEAR(t.Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t.Position().y, 2.0f, 1e-5f);
}

TEST_F(TweenSequenceTest, LoopsReplayCallbacksAndYoyoRunsBackwards) {
    SequencePtr restart = Tweens::MakeSequence();
    restart->AppendCallback([this] { calls.push_back("start"); })
        ->Append(Value(0, 0.5f))
        ->AppendCallback([this] { calls.push_back("end"); })
        ->SetLoops(2);
    SequencePtr yoyo = Tweens::MakeSequence();
    yoyo->Append(Value(1, 0.5f))->SetLoops(2, LoopType::Yoyo);
    // 0.5 s is exactly one cycle: the restarting sequence is already back at its start, so "start"
    // has run again, while the yoyo sits at its turning point.
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start"}))
        << "the first cycle plays out first";
    ExpectValues({0, 1}, "start of the second cycle");
    Frames(1);
    ExpectValues({0.5f, 0.5f}, "middle of the second cycle");
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start", "end"}));
    ExpectValues({1, 0}, "end");
    EXPECT_FALSE(restart->IsActive());
    EXPECT_FALSE(yoyo->IsActive());
}

TEST_F(TweenSequenceTest, KillingOrCompletingASequenceEndsItsChildren) {
    int childCompleted = 0;
    SequencePtr seq = Tweens::MakeSequence();
    TweenPtr first = Value(0, 1.0f)->OnComplete([&] { ++childCompleted; });
    TweenPtr second = Value(1, 1.0f);
    seq->Append(first)->Append(second)->AppendCallback([this] { calls.push_back("end"); });
    Frames(1);
    // Completing also finishes the second child, which had not had its turn at 0.25 s.
    seq->Kill(true);
    ExpectValues({1, 1}, "completed at once");
    EXPECT_EQ(childCompleted, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());

    SequencePtr silent = Tweens::MakeSequence();
    silent->Append(Value(2, 1.0f)->OnComplete([&] { ++childCompleted; }))->SetId("panel");
    Frames(1);
    // The result counts the sequence but not its child.
    EXPECT_EQ(Tweens::Complete("panel", false), 1);
    ExpectValues({1, 1, 1}, "silently completed");
    EXPECT_EQ(childCompleted, 1) << "no completion actions";

    SequencePtr stopped = Tweens::MakeSequence();
    stopped->Append(Value(3, 1.0f));
    Frames(1);
    stopped->Kill();
    // Four more frames would have finished the 1 s child if it were still driven.
    Frames(4);
    ExpectValues({1, 1, 1, 0.25f}, "killed where it stood");
}
