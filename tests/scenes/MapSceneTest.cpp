// The real "Map" scene, built headless and driven through its joystick: the marker of
// the reached level, the drive to it that starts the battle, the route round the
// town, the driving tutorial and the squad button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analytics/AnalyticsService.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "content/GameContent.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "game/GlobalConstants.h"
#include "game/TutorialDataStorage.h"
#include "map/CarDirectonArrow.h"
#include "map/MapController.h"
#include "map/MapMissionMarker.h"
#include "map/MovementTutorial.h"
#include "map/PoliceCar.h"
#include "scenes/GameScenes.h"
#include "scenes/MapScene.h"
#include "squad/UISquadButton.h"
#include "support/BattleFixture.h"

namespace {

// The map on a private data folder (see BattleFixture), with stand-ins for the
// scenes it leads to.
class MapSceneTest : public BattleFixture {
protected:
    // Builds the map; after one frame the marker stands and the tutorial has started.
    void OpenMap() {
        // Loaded once and kept when a test opens the map again. The Map builder below reads it
        // through this pointer, so it has to be set before the scene loads.
        if (!content)
            content = std::make_unique<GameContent>(GameScenes::LoadContent(GameScenes::DefaultContentDir()));
        // A new harness replaces the old one and its world, so pointers taken from an earlier call
        // are stale until they are looked up again below. The two load counters are not reset and
        // keep counting over calls.
        harness = std::make_unique<engine::testing::Harness>();
        harness->SetScreenSize(glm::vec2(1080.0f, 1920.0f));
        harness->RegisterScene("Map", [this](engine::World& w) { MapScene::Build(w, *content); });
        harness->RegisterScene(GlobalConstants::SCENE_BATTLE, [this](engine::World&) { ++battleLoads; });
        harness->RegisterScene(GlobalConstants::SCENE_SQUAD_EDITOR,
                               [this](engine::World&) { ++editorLoads; });
        harness->LoadScene("Map");
        harness->Step(1);
        car = World().FindObjectOfType<PoliceCar>();
        map = World().FindObjectOfType<MapController>();
        // A failed assertion here leaves only OpenMap; the calling test goes on.
        ASSERT_TRUE(car && map && map->MissionMarker());
    }

    glm::vec3 CarPosition() { return car->transform().Position(); }

    // Steers the stick at a ground point each frame until the car is within `near`.
    bool DriveTo(glm::vec3 target, float near, int maxFrames) {
        // The condition also steers: each time it is asked and the car is not there yet, it aims
        // the stick anew, so the car corrects its course as it turns. The stick keeps its last
        // direction on return, and a test that wants the car to stop has to release it.
        bool reached = harness->StepUntil(
            [&] {
                // True here means "stop waiting", not "arrived": it is asked before the car is
                // touched, and the return below turns it into a failure.
                if (battleLoads || editorLoads) return true;
                glm::vec3 d = target - CarPosition();
                d.y = 0.0f;
                // This has to come before the normalize: a car exactly on the target has length
                // zero, and a zero vector has no direction.
                if (glm::length(d) < near) return true;
                // Ground x goes to stick x and ground z to stick y, at full push. A target 3 to
                // the right and 4 ahead gives (0.6, 0.8).
                harness->SetJoystick(glm::normalize(glm::vec2(d.x, d.z)));
                return false;
            },
            maxFrames);
        return reached && !battleLoads && !editorLoads;
    }

    engine::testing::LogCapture log;
    // Both belong to the current harness's world; OpenMap sets them anew.
    PoliceCar* car = nullptr;
    MapController* map = nullptr;
    int battleLoads = 0;
    int editorLoads = 0;
};

TEST_F(MapSceneTest, TheMarkerOfTheReachedLevelStandsAtItsPointAndTheArrowPointsAtIt) {
    const auto& points = MapScene::MissionPoints();
    ASSERT_GE(points.size(), 6u);
    // The last level lies past the list and has to wrap. With 6 points the levels are 0, 3 and 8,
    // and the markers stand at points 0, 3 and 2.
    for (int level : {0, 3, static_cast<int>(points.size()) + 2}) {
        SetLevel(level);
        OpenMap();
        EXPECT_EQ(World().FindObjectsOfType<MapMissionMarker>().size(), 1u);
        EXPECT_EQ(map->MissionMarker()->transform().Position(),
                  points[static_cast<size_t>(level) % points.size()])
            << "level " << level;
        auto* arrow = World().FindObjectOfType<CarDirectonArrow>();
        ASSERT_NE(arrow, nullptr);
        // Addresses are compared, so the arrow must follow the marker's own transform and not
        // merely hold an equal position.
        EXPECT_EQ(arrow->Target(), &map->MissionMarker()->transform());
        EXPECT_TRUE(car->gameObject().CompareTag(GlobalConstants::MAP_CAR_TAG));
        EXPECT_EQ(World().pacing.targetFrameRate, 60);
        EXPECT_EQ(World().pacing.vSyncCount, 0);
    }
}

// The status pill says where the player stands, and the first marker's pin shows
// whole below the top row of buttons on a short and on a tall phone.
TEST_F(MapSceneTest, ShowsTheLevelAndTheBalanceAndTheWholePinOfTheMarker) {
    engine::Preferences::SetInt("Level", 8);
    engine::Preferences::SetInt("Money", 4321);
    engine::Preferences::Save();
    for (glm::vec2 screen : {glm::vec2(360, 640), glm::vec2(390, 844)}) {
        OpenMap();
        harness->SetScreenSize(screen);
        harness->Step(1);
        auto text = [&](const std::string& name) {
            engine::GameObject* g = World().Find(name);
            return g ? g->GetComponent<engine::Text>()->text : std::string("(none)");
        };
        EXPECT_EQ(text("LevelNumber"), "9");
        EXPECT_EQ(text("Amount"), "4321");

        const float rowBottom =
            World().Find("Status")->GetComponent<engine::RectTransform>()->ScreenRect().min.y;
        engine::GameObject* pin = map->MissionMarker()->_marker;
        engine::Camera* camera = engine::Camera::Main();
        // The pin's head reaches about two units above its origin, bobbing.
        const glm::vec3 top = camera->WorldToScreenPoint(pin->transform().Position() + glm::vec3(0, 2.6f, 0));
        const glm::vec3 foot = camera->WorldToScreenPoint(map->MissionMarker()->transform().Position());
        EXPECT_LT(top.y, rowBottom) << "the pin's head is under the top row at " << screen.x << "x"
                                    << screen.y;
        EXPECT_GT(foot.y, 0.0f);
        EXPECT_GT(top.x, 0.0f);
        EXPECT_LT(top.x, screen.x);
    }
}

TEST_F(MapSceneTest, DrivingToTheMarkerAndStoppingStartsTheBattle) {
    SetLevel(1);
    OpenMap();
    glm::vec3 target = map->MissionMarker()->transform().Position();
    // At 60 frames a second the limit is 30 seconds of driving.
    ASSERT_TRUE(DriveTo(target, 1.0f, 60 * 30))
        << "car stuck at " << CarPosition().x << "," << CarPosition().z;
    // DriveTo leaves the stick pushed, and the battle waits for the car to stop.
    harness->SetJoystick(glm::vec2(0.0f));
    EXPECT_TRUE(log.Contains("LOAD LEVEL"));
    ASSERT_TRUE(harness->StepUntil([&] { return battleLoads > 0; }, 60));
    EXPECT_EQ(battleLoads, 1);
    EXPECT_EQ(World().ActiveSceneName(), GlobalConstants::SCENE_BATTLE);
}

TEST_F(MapSceneTest, TheRoadsRoundTheTownAreDrivableFromPointToPoint) {
    OpenMap();
    const auto& points = MapScene::MissionPoints();
    // Round the loop and back to the first point, never stopping on a marker.
    for (size_t i = 1; i <= points.size(); ++i) {
        // The index runs one past the end and wraps: 6 points are visited as 1, 2, 3, 4, 5, 0.
        glm::vec3 target = points[i % points.size()];
        // The wider radius of 2.5 lets the car turn towards the next point while still moving. A
        // battle started on the way also fails here, since DriveTo then returns false.
        ASSERT_TRUE(DriveTo(target, 2.5f, 60 * 20))
            << "to point " << i % points.size() << ": stuck at " << CarPosition().x << "," << CarPosition().z;
    }
    EXPECT_EQ(battleLoads, 0) << "driving through the marker does not start the battle";
    EXPECT_NEAR(CarPosition().y, 0.0f, 0.1f);

    // The camera kept up with the car.
    glm::vec3 camera = engine::Camera::Main()->transform().Position();
    // The sum is zero when the camera is 22 units behind the car in z: car at z 30, camera at z 8.
    // The remaining 8 units allow for its lag.
    EXPECT_LT(glm::length(glm::vec2(camera.x - CarPosition().x, camera.z - CarPosition().z + 22.0f)), 8.0f);
}

TEST_F(MapSceneTest, TheBorderKeepsTheCarOnTheMap) {
    OpenMap();
    // Mostly left and a little back, so the car is pressed towards both lower edges within the 20
    // seconds.
    harness->SetJoystick(glm::vec2(-1.0f, -0.2f));
    harness->StepSeconds(20.0);
    EXPECT_GT(CarPosition().x, -MapScene::HALF_SIZE);
    EXPECT_GT(CarPosition().z, -MapScene::HALF_SIZE);
    EXPECT_NEAR(CarPosition().y, 0.0f, 0.1f);
}

TEST_F(MapSceneTest, TheDrivingHintShowsOnTheFirstVisitOnly) {
    OpenMap();
    auto* tutorial = World().FindObjectOfType<MovementTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsTutorialActive());
    EXPECT_TRUE(tutorial->_movementTutor->gameObject().ActiveSelf());
    harness->SetJoystick(glm::vec2(0.0f, 1.0f));
    harness->StepSeconds(2.2);
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_TRUE(TutorialDataStorage::LoadMovementTutorial());
    EXPECT_EQ(log.Count("EVENT: 'tutorial'"), 1);

    // The old world goes first, so none of its objects is alive when the preferences are dropped.
    // The tutorial pointer is stale from here until it is looked up again.
    harness.reset();
    engine::Preferences::Reset();  // a restart of the game: only the saved flag remains
    OpenMap();
    tutorial = World().FindObjectOfType<MovementTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_FALSE(tutorial->_movementTutor->gameObject().ActiveSelf());
}

// Only the marker moves on a map at rest: the world asks for its few frames a
// second; a finger on the screen, a driving car or the first visit's hint ask
// for every frame.
TEST_F(MapSceneTest, AMapAtRestWantsFramesAtTheMarkersRateOnly) {
    TutorialDataStorage::SaveMovementTutorial(true);  // a later visit: no hint
    OpenMap();
    harness->StepSeconds(1.0);
    const double period = 1.0 / double(MapScene::MARKER_FRAME_RATE);
    EXPECT_NEAR(World().SecondsUntilWanted(), period, 1e-6);
    const glm::vec3 pin = map->MissionMarker()->_marker->transform().LocalPosition();
    harness->StepSeconds(0.3);
    EXPECT_NE(map->MissionMarker()->_marker->transform().LocalPosition(), pin) << "it bobs on";

    harness->PressAt(glm::vec2(300.0f, 1200.0f));
    harness->Step(1);
    EXPECT_EQ(World().SecondsUntilWanted(), 0.0) << "a finger down";
    harness->ReleaseAt(glm::vec2(300.0f, 1200.0f));
    harness->Step(2);
    EXPECT_NEAR(World().SecondsUntilWanted(), period, 1e-6);

    harness->SetJoystick(glm::vec2(0.0f, 1.0f));
    harness->Step(30);
    ASSERT_TRUE(car->IsMoving());
    EXPECT_EQ(World().SecondsUntilWanted(), 0.0) << "the car drives";
    harness->ClearJoystick();
    harness->Step(1);
    EXPECT_FALSE(car->IsMoving());
    EXPECT_EQ(World().SecondsUntilWanted(), 0.0) << "the camera catches up with the car";
    ASSERT_TRUE(harness->StepUntil([&] { return World().SecondsUntilWanted() > 0.0; }, 600));
    EXPECT_NEAR(World().SecondsUntilWanted(), period, 1e-6);

    harness.reset();
    TutorialDataStorage::SaveMovementTutorial(false);
    OpenMap();
    harness->StepSeconds(1.0);
    EXPECT_EQ(World().SecondsUntilWanted(), 0.0) << "the hint plays";
}

TEST_F(MapSceneTest, TheSquadButtonOpensTheSquadEditor) {
    OpenMap();
    auto* button = World().FindObjectOfType<UISquadButton>();
    ASSERT_NE(button, nullptr);
    harness->TapOn(button->gameObject());
    harness->Step(1);
    EXPECT_EQ(editorLoads, 1);
    EXPECT_EQ(battleLoads, 0);
}

TEST_F(MapSceneTest, ATouchAnywhereDrivesTheCarThroughTheFloatingJoystick) {
    OpenMap();
    glm::vec3 start = CarPosition();
    glm::vec2 press(300.0f, 1200.0f);
    harness->PressAt(press);
    // A frame between press and move lets the press register at its own point, so the 150 units
    // that follow count as a push from there.
    harness->Step(1);
    harness->MoveTo(press + glm::vec2(0.0f, 150.0f));  // push up: forward on the map
    harness->Step(60);
    EXPECT_TRUE(car->IsMoving());
    EXPECT_GT(CarPosition().z, start.z + 5.0f);
    harness->ReleaseAt(press + glm::vec2(0.0f, 150.0f));
    harness->Step(2);
    EXPECT_FALSE(car->IsMoving());
}

}  // namespace
