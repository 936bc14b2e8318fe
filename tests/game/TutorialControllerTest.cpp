/*
 * Steps the tutorial controller by hand, without playing turns, and reads its state from the pulse
 * rings on the cells, the marker and the judgement of taps. Init only loads the steps;
 * StartNextIteration shows the current one and CompleteCurrentIteration closes it and moves the
 * index on, so the tests call them in that order. The last test runs the marker's animation alone
 * in a bare world, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "support/HandWiredBattle.h"
#include "ui/effects/PulsationAnimation.h"

using fixture::MakeStage;
using hand_wired::HandWiredBattle;
using hand_wired::Passive;

namespace {

// Gives a cell a tutorial pulse whose rings can be counted.
engine::GameObject* AddTutorialPulse(HandWiredBattle& b, FieldCell* cell) {
    engine::World::BuildScope scope(b.world);
    engine::GameObject* holder = b.world.CreateObject("Pulse", &cell->gameObject());
    engine::GameObject* ring = b.world.CreateObject("Ring", holder);
    ring->AddComponent<engine::RectTransform>();
    auto* image = ring->AddComponent<engine::Image>();
    // The ring is only the template the pulse copies, so it stays hidden itself.
    ring->SetActive(false);
    auto* pulse = holder->AddComponent<PulsationAnimation>();
    pulse->_pulseTemplate = image;
    cell->Animator()->_tutorial = pulse;
    return holder;
}
// The template is a child of the holder too and is taken off: two children mean one ring playing,
// one child means none.
int Rings(engine::GameObject* holder) {
    return holder->transform().ChildCount() - 1;
}

}  // namespace

TEST(TutorialControllerTest, OpenStepPulsesItsCellsAndJudgesTaps) {
    HandWiredBattle b;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 9), {MakeStage(false, {Passive("Rock", 100000)})});
    // The pulses are attached before the step starts, because starting it is what sets them off.
    // The one on (0, 0) belongs to the second step and has to stay still during the first.
    engine::GameObject* p10 = AddTutorialPulse(b, b.Player(1, 0));
    engine::GameObject* p20 = AddTutorialPulse(b, b.Player(2, 0));
    engine::GameObject* p00 = AddTutorialPulse(b, b.Player(0, 0));

    b.tutorial->Init({TutorialIteration{{{1, 0}, {2, 0}}, 1, ""}, TutorialIteration{{{0, 0}}, 0, ""}});
    EXPECT_FALSE(b.tutorial->IsTutorialCompleted());
    b.tutorial->StartNextIteration();
    EXPECT_EQ(Rings(p10), 1);
    EXPECT_EQ(Rings(p20), 1);
    EXPECT_EQ(Rings(p00), 0);
    EXPECT_TRUE(b.marker->ActiveSelf());

    EXPECT_FALSE(b.tutorial->IsCorrectClick(*b.Player(0, 0)));
    // Judging a tap does not advance the tutorial, so both cells of the step can be asked about in
    // turn.
    EXPECT_TRUE(b.tutorial->IsCorrectClick(*b.Player(1, 0)));
    EXPECT_TRUE(b.tutorial->IsCorrectClick(*b.Player(2, 0)));

    b.tutorial->CompleteCurrentIteration();
    EXPECT_FALSE(b.marker->ActiveSelf());
    EXPECT_EQ(b.tutorial->CurrentIterationIndex(), 1);
    // Between steps taps are judged against the next one, though nothing shows it yet.
    EXPECT_TRUE(b.tutorial->IsCorrectClick(*b.Player(0, 0)));
    EXPECT_FALSE(b.tutorial->IsCorrectClick(*b.Player(1, 0)));
    // Rings still playing when the step closed get time to finish before they are counted.
    b.Seconds(2.5);
    EXPECT_EQ(Rings(p10), 0) << "the pulse stopped with its step";
    EXPECT_EQ(Rings(p00), 0);

    b.tutorial->StartNextIteration();
    EXPECT_EQ(Rings(p00), 1);
    b.tutorial->CompleteCurrentIteration();
    EXPECT_TRUE(b.tutorial->IsTutorialCompleted());
    // This cell is in neither step; with all steps done, every tap is accepted.
    EXPECT_TRUE(b.tutorial->IsCorrectClick(*b.Player(1, 1)));
    b.tutorial->StartNextIteration();
    EXPECT_FALSE(b.marker->ActiveSelf()) << "nothing opens after the last step";
}

TEST(TutorialControllerTest, WithoutStepsEverythingIsNeutral) {
    HandWiredBattle b;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 9), {MakeStage(false)});
    EXPECT_TRUE(b.tutorial->IsTutorialCompleted());
    EXPECT_EQ(b.tutorial->CurrentIteration(), nullptr);
    // Both calls are made with no current step, and must neither fail nor show the marker.
    b.tutorial->StartNextIteration();
    b.tutorial->CompleteCurrentIteration();
    EXPECT_TRUE(b.tutorial->IsCorrectClick(*b.Player(2, 2)));
    EXPECT_FALSE(b.marker->ActiveSelf());
}

TEST(TutorialPointMarkerTest, SpinsAndBobsWhileShownAndRestartsFromRest) {
    engine::World world;
    engine::GameObject* marker;
    {
        engine::World::BuildScope scope(world);
        marker = world.CreateObject("Marker");
        marker->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        marker->AddComponent<TutorialPointMarker>();
    }
    // Steps of a fixed 1/60 s, so the frame counts below convert to exact times: 48 frames are 0.8
    // s.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
    };
    frames(48);  // 0.8 s: the bottom of the bob, a quarter of the spin
    // The bob goes 0.3 down from the starting height: 2.0 - 0.3 = 1.7.
    EXPECT_NEAR(marker->transform().LocalPosition().y, 1.7f, 1e-3f);
    EXPECT_NEAR(marker->transform().LocalPosition().x, 1.0f, 1e-5f);
    // Turns the forward axis and reads its heading from x and z, which gives the angle about the
    // vertical: 360 * 0.8 / 3 = 96 degrees.
    const glm::vec3 turned = marker->transform().LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::degrees(std::atan2(turned.x, turned.z)), 96.0f, 0.5f) << "360 degrees in 3 s, linear";
    frames(48);
    EXPECT_NEAR(marker->transform().LocalPosition().y, 2.0f, 1e-3f) << "and back up";

    marker->SetActive(false);
    // Hiding clears the local position to zero, not back to the authored (1, 2, 3), and the
    // rotation to none. Whoever shows the marker again has to place it first.
    EXPECT_EQ(marker->transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(marker->transform().LocalRotation().w, 1.0f);
    frames(10);
    EXPECT_EQ(marker->transform().LocalPosition(), glm::vec3(0.0f)) << "nothing moves it while hidden";

    // Placed while hidden, so the bob that starts on activation takes this height as its rest: 1.0
    // - 0.3 = 0.7 after 48 frames.
    marker->transform().SetLocalPosition({5.0f, 1.0f, 0.0f});
    marker->SetActive(true);
    frames(48);
    EXPECT_NEAR(marker->transform().LocalPosition().y, 0.7f, 1e-3f);
    EXPECT_NEAR(marker->transform().LocalPosition().x, 5.0f, 1e-5f);
}
