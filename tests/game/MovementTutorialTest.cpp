// The map's movement tutorial: the hint panel's fades, completion after two seconds
// of unbroken driving on real time, saving and reporting it once, never again after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CarTestRig.h"
#include "analytics/AnalyticsService.h"
#include "engine/CanvasGroup.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "game/TempDataFolder.h"
#include "game/TutorialDataStorage.h"
#include "map/MovementTutorial.h"
#include "map/MovementTutorialManager.h"

using engine::GameObject;

namespace {

// Stands in for the analytics service and flattens each event into one line, the name followed by
// " key=value" for each parameter, so tests can compare whole strings.
struct Recorder : AnalyticsService {
    // Borrowed from the fixture. The list outlasts the recorder replaced in NewVisit, so it adds
    // up events over several visits.
    std::vector<std::string>* events;
    explicit Recorder(std::vector<std::string>* e) : events(e) {}
    void ReportEvent(const std::string& name, const Parameters& parameters) override {
        std::string line = name;
        // std::get throws std::bad_variant_access if a parameter is not a string, so a change of
        // type in an event makes the test fail.
        for (const auto& p : parameters) line += " " + p.first + "=" + std::get<std::string>(p.second);
        events->push_back(line);
    }
    void SendImmediately() override {}
};

// One visit to the map: a car, the hint panel and the tutorial's two components.
struct MapVisit {
    // The rig is the first member and so is ready before the body runs, which takes the car for
    // the manager from it.
    explicit MapVisit(engine::testing::Harness& h) : rig(h.world()) {
        engine::World& world = h.world();
        engine::World::BuildScope scope(world);
        panel = world.CreateObject("MovementTutor")->AddComponent<engine::CanvasGroup>();
        tutorial = world.CreateObject("Tutorial")->AddComponent<MovementTutorial>();
        tutorial->_movementTutor = panel;
        managerObject = world.CreateObject("TutorialManager");
        manager = managerObject->AddComponent<MovementTutorialManager>();
        manager->_movementTutorial = tutorial;
        manager->_car = rig.police;
    }
    // The stick stays pushed forward over the following steps until Stand releases it.
    void Drive() { rig.joystick->SetTestInput(glm::vec2(0.0f, 1.0f)); }
    void Stand() { rig.joystick->SetTestInput(glm::vec2(0.0f)); }

    CarTestRig rig;
    engine::CanvasGroup* panel = nullptr;
    MovementTutorial* tutorial = nullptr;
    GameObject* managerObject = nullptr;
    MovementTutorialManager* manager = nullptr;
};

class MovementTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder goes in before the map is built, so that no event of the visit can miss it.
        AnalyticsService::SetCurrent(std::make_unique<Recorder>(&events));
        h = std::make_unique<engine::testing::Harness>();
        visit = std::make_unique<MapVisit>(*h);
    }
    void TearDown() override {
        // The visit points into the harness's world, so it has to go before the world does.
        visit.reset();
        h.reset();
    }

    // Leaves the map and comes back after a restart of the game.
    void NewVisit() {
        visit.reset();
        h = std::make_unique<engine::testing::Harness>();
        // Simulates the restart while the saved data stays on disk: a finished tutorial must still
        // be known to the next visit.
        TempDataFolder::Restart();
        AnalyticsService::SetCurrent(std::make_unique<Recorder>(&events));
        visit = std::make_unique<MapVisit>(*h);
    }

    int TutorialEvents() const {
        int n = 0;
        // The whole line has to match, so other events, or the same event with further parameters,
        // are not counted.
        for (const auto& e : events) n += e == "tutorial step_name=01_carMovement";
        return n;
    }

    // Declared first, so the data folder is destroyed after all other members.
    TempDataFolder data;
    engine::testing::LogCapture log;
    std::vector<std::string> events;
    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<MapVisit> visit;
};

TEST_F(MovementTutorialTest, PanelFadesInAndABrokenDriveDoesNotCount) {
    EXPECT_FALSE(visit->panel->gameObject().ActiveSelf());  // hidden and transparent until shown
    EXPECT_EQ(visit->panel->alpha, 0.0f);
    h->Step(1);
    EXPECT_TRUE(visit->tutorial->IsTutorialActive());
    EXPECT_TRUE(visit->panel->gameObject().ActiveSelf());
    // Halfway through a fade of about half a second. The wide limits only ask that it is neither
    // unstarted nor finished.
    h->StepSeconds(0.25);
    EXPECT_GT(visit->panel->alpha, 0.05f);
    EXPECT_LT(visit->panel->alpha, 0.95f);
    h->StepSeconds(0.3);
    EXPECT_EQ(visit->panel->alpha, 1.0f);

    visit->Drive();
    h->StepSeconds(1.9);
    visit->Stand();
    h->Step(2);
    EXPECT_TRUE(visit->tutorial->IsTutorialActive()) << "1.9 s of driving is not enough";
    h->StepSeconds(3.0);  // standing does not complete it either
    EXPECT_TRUE(visit->tutorial->IsTutorialActive());

    // With the first drive this makes 3.8 s of driving in total. A timer that added drives up
    // would have completed, but the stop in between starts it again from zero.
    visit->Drive();
    h->StepSeconds(1.9);
    EXPECT_TRUE(visit->tutorial->IsTutorialActive());
    EXPECT_FALSE(TutorialDataStorage::LoadMovementTutorial());
    // 2.05 s since the second start, just over the limit.
    h->StepSeconds(0.15);
    EXPECT_FALSE(visit->tutorial->IsTutorialActive()) << "2 s after the second start";
    EXPECT_TRUE(TutorialDataStorage::LoadMovementTutorial());
    EXPECT_EQ(TutorialEvents(), 1);

    // The panel fades out after a short delay, then switches off.
    EXPECT_TRUE(visit->panel->gameObject().ActiveSelf());
    // Long enough for both the delay and the fade. The panel object is switched off at the end,
    // not merely left transparent.
    h->StepSeconds(0.8);
    EXPECT_FALSE(visit->panel->gameObject().ActiveSelf());
    EXPECT_EQ(visit->panel->alpha, 0.0f);

    // More driving and stopping after completion changes nothing.
    visit->Stand();
    h->Step(2);
    // A drive longer than two seconds, which would save and report again if the manager still
    // listened.
    visit->Drive();
    h->StepSeconds(3.0);
    EXPECT_EQ(TutorialEvents(), 1);
}

TEST_F(MovementTutorialTest, TimerRunsOnRealTimeWhenTheGameIsPaused) {
    h->Step(1);
    visit->Drive();
    // The car needs a frame of running time to start moving before the clock is frozen; the assert
    // below checks that it did.
    h->Step(1);
    ASSERT_TRUE(visit->rig.police->IsMoving());
    h->world().clock.timeScale = 0.0f;
    h->StepSeconds(1.9);
    EXPECT_TRUE(visit->tutorial->IsTutorialActive());
    // About 2.1 s of real time but almost none of game time, so a timer on scaled time would still
    // be waiting.
    h->StepSeconds(0.2);
    EXPECT_FALSE(visit->tutorial->IsTutorialActive());
    EXPECT_TRUE(TutorialDataStorage::LoadMovementTutorial());
    EXPECT_EQ(TutorialEvents(), 1);
}

TEST_F(MovementTutorialTest, CompletedTutorialIsNeverShownAgain) {
    h->Step(1);
    visit->Drive();
    h->StepSeconds(2.2);
    // Without the saved flag the second visit would rightly show the tutorial, so the test stops
    // here if it is not set.
    ASSERT_TRUE(TutorialDataStorage::LoadMovementTutorial());

    NewVisit();
    h->Step(1);
    EXPECT_FALSE(visit->tutorial->IsTutorialActive());
    EXPECT_FALSE(visit->panel->gameObject().ActiveSelf());
    visit->Drive();
    h->StepSeconds(3.0);
    EXPECT_FALSE(visit->panel->gameObject().ActiveSelf());
    // The one event comes from the first visit; the second adds none.
    EXPECT_EQ(TutorialEvents(), 1);
}

TEST_F(MovementTutorialTest, LeavingTheMapBeforeTheEndSavesNothing) {
    h->Step(1);
    visit->Drive();
    h->StepSeconds(1.5);
    h->world().Destroy(visit->managerObject);  // the scene ends with the timer pending
    // 2.5 s since the drive began. A timer that outlived its manager would have saved and reported
    // by now.
    h->StepSeconds(1.0);
    EXPECT_FALSE(TutorialDataStorage::LoadMovementTutorial());
    EXPECT_EQ(TutorialEvents(), 0);

    NewVisit();
    h->Step(1);
    EXPECT_TRUE(visit->tutorial->IsTutorialActive()) << "shown again on the next visit";
}

TEST_F(MovementTutorialTest, ShowDuringAHideFadeEndsTheHideWithoutSwitchingThePanelOff) {
    h->Step(1);
    // Lets the fade-in finish, so that an alpha below 1 later can only come from the hide.
    h->StepSeconds(0.6);
    visit->tutorial->HideMovementTutor();
    // The tutorial counts as inactive from the call on, before the panel has started to fade.
    EXPECT_FALSE(visit->tutorial->IsTutorialActive());
    h->StepSeconds(0.5);  // past the delay, fading out
    ASSERT_LT(visit->panel->alpha, 1.0f);
    visit->tutorial->ShowMovementTutor();
    EXPECT_TRUE(visit->tutorial->IsTutorialActive());
    // Longer than a whole hide takes, so a leftover hide would have switched the panel off within
    // this time.
    h->StepSeconds(1.0);
    EXPECT_TRUE(visit->panel->gameObject().ActiveSelf());
    EXPECT_EQ(visit->panel->alpha, 1.0f);
}

}  // namespace
