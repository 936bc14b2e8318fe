// The map's mission marker (entering, waiting, loading the battle), its placement by
// level index and the car's direction arrow.
#include <gtest/gtest.h>

#include <cmath>

#include "CarTestRig.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Preferences.h"
#include "engine/Template.h"
#include "game/GlobalConstants.h"
#include "game/TempDataFolder.h"
#include "map/CarDirectonArrow.h"
#include "map/MapController.h"
#include "map/MapMissionMarker.h"

using engine::GameObject;

namespace {

// Drives a real car through a marker placed by a template. The harness steps the world, and the
// registered battle scene only counts its loads, so a test can tell none, one and repeated loads
// apart.
class MapMissionMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        h.RegisterScene(GlobalConstants::SCENE_BATTLE, [this](engine::World&) { ++battleLoads; });
        rig = std::make_unique<CarTestRig>(h.world());
        // Both materials are kept as shared pointers because AreaIsRed compares identity, not
        // colour.
        green = engine::MakeMaterial("AreaGreen", glm::vec4(0.2f, 0.9f, 0.3f, 0.5f), true, true);
        red = engine::MakeMaterial("AreaRed", glm::vec4(0.9f, 0.2f, 0.2f, 0.5f), true, true);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // A marker like the map's template: a trigger box over the ground, the area
    // renderer and the visual marker above it.
    MapMissionMarker* BuildMarker(GameObject& root) {
        engine::World& world = h.world();
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // Centred one unit up, the box spans heights 0 to 2 and reaches 2 units each way on the
        // ground. A marker at z = 10 therefore covers z from 8 to 12, which the driving distances
        // below rely on.
        trigger->size = glm::vec3(4.0f, 2.0f, 4.0f);
        trigger->center = glm::vec3(0.0f, 1.0f, 0.0f);
        auto* area = world.CreateObject("Area", &root)->AddComponent<engine::MeshRenderer>();
        area->SetMaterial(green);
        auto* marker = root.AddComponent<MapMissionMarker>();
        marker->_marker = world.CreateObject("Marker", &root);
        marker->_areaReanderer = area;
        marker->_areaGreen = green;
        marker->_areaRed = red;
        return marker;
    }

    engine::Template<MapMissionMarker> MarkerTemplate() {
        // The builder runs for each instance and captures the fixture, so a template must not be
        // used after the fixture is gone.
        return engine::Template<MapMissionMarker>("MissionMarker",
                                                  [this](GameObject& root) { return BuildMarker(root); });
    }

    MapMissionMarker* PlaceMarker(glm::vec3 position) {
        // glm takes w first, so this quaternion means no rotation.
        return MarkerTemplate().Instantiate(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    bool AreaIsRed(MapMissionMarker& m) { return m._areaReanderer->FirstMaterial() == red; }

    // Drives straight along +z until the car's position passes z.
    void DriveTo(float z) {
        rig->joystick->SetTestInput(glm::vec2(0.0f, 1.0f));
        // Gives up after 600 steps. A failed assertion leaves only this helper, not the test that
        // called it. The stick stays pushed on return, so a test that wants the car to stop must
        // call StandStill.
        ASSERT_TRUE(h.StepUntil([&] { return rig->Position().z >= z; }, 600));
    }
    void StandStill() { rig->joystick->SetTestInput(glm::vec2(0.0f)); }

    // Members are destroyed in reverse order: the rig goes before the harness that owns its world,
    // and the data folder goes last.
    TempDataFolder data;
    engine::testing::Harness h;
    engine::testing::LogCapture log;
    std::unique_ptr<CarTestRig> rig;
    engine::MaterialPtr green, red;
    int battleLoads = 0;
};

TEST_F(MapMissionMarkerTest, DrivingThroughWithoutStoppingLoadsNothing) {
    MapMissionMarker* marker = PlaceMarker(glm::vec3(0.0f, 0.0f, 10.0f));
    h.Step(1);
    DriveTo(10.0f);
    // At the centre of the area the car counts as inside: the area turns red, the visual marker
    // hides and the message is logged, though no load has happened yet.
    EXPECT_TRUE(AreaIsRed(*marker));
    EXPECT_FALSE(marker->_marker->ActiveSelf());
    EXPECT_EQ(log.Count("LOAD LEVEL"), 1);

    DriveTo(20.0f);  // out the other side
    EXPECT_FALSE(AreaIsRed(*marker));
    EXPECT_TRUE(marker->_marker->ActiveSelf());
    StandStill();
    // Two seconds is four times the wait, so a load left pending from the drive through would have
    // shown by now.
    h.StepSeconds(2.0);
    EXPECT_EQ(battleLoads, 0);
    EXPECT_FALSE(marker->IsLevelLoading());
}

TEST_F(MapMissionMarkerTest, StandingStillForTheWaitLoadsTheBattleOnce) {
    PlaceMarker(glm::vec3(0.0f, 0.0f, 10.0f));
    h.Step(1);
    // 9.5 lies between the edges at 8 and 12, so the car stops inside.
    DriveTo(9.5f);
    EXPECT_TRUE(log.Contains("LOAD LEVEL"));
    StandStill();
    h.StepSeconds(0.4);
    EXPECT_EQ(battleLoads, 0) << "not before the wait is over";
    // 0.4 + 0.2 = 0.6 seconds of standing, just past the wait of half a second.
    h.StepSeconds(0.2);
    EXPECT_EQ(battleLoads, 1);
    EXPECT_EQ(h.world().ActiveSceneName(), GlobalConstants::SCENE_BATTLE);
    // The car is still left standing for another second, which must not trigger a second load.
    h.StepSeconds(1.0);
    EXPECT_EQ(battleLoads, 1);
}

TEST_F(MapMissionMarkerTest, MovingInsideTheAreaRestartsTheWait) {
    MapMissionMarker* marker = PlaceMarker(glm::vec3(0.0f, 0.0f, 10.0f));
    h.Step(1);
    // Stopping near the front edge at 8 leaves room to move on later without leaving the area.
    DriveTo(8.8f);
    StandStill();
    h.StepSeconds(0.4);
    rig->joystick->SetTestInput(glm::vec2(0.0f, 1.0f));
    h.Step(6);  // a little further, still inside
    // Guards the setup: past 12 the car would have left, and the test would measure a cancelled
    // wait instead of a restarted one.
    ASSERT_LT(rig->Position().z, 11.0f);
    StandStill();
    h.Step(1);
    // Timing starts one step after the stick is released, once the car has had a step without
    // input.
    double stoppedAt = h.world().clock.time;
    ASSERT_TRUE(h.StepUntil([&] { return battleLoads > 0; }, 120));
    // The full half second must pass again, give or take two and a half frames (about 0.04 s). Had
    // the earlier 0.4 seconds counted, only about 0.1 would remain.
    EXPECT_NEAR(h.world().clock.time - stoppedAt, 0.5, 2.5 / 60.0);
    (void)marker;
}

TEST_F(MapMissionMarkerTest, LeavingTheAreaCancelsAPendingLoad) {
    PlaceMarker(glm::vec3(0.0f, 0.0f, 10.0f));
    h.Step(1);
    DriveTo(9.0f);
    StandStill();
    h.StepSeconds(0.3);
    // Pulled out of the area by the scene (no driving): the routine must stop.
    rig->movement->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    // 0.3 + 1.0 seconds is well beyond the wait, so a routine that kept running would have loaded
    // the battle.
    h.StepSeconds(1.0);
    EXPECT_EQ(battleLoads, 0);
}

TEST_F(MapMissionMarkerTest, OtherBodiesAreIgnored) {
    MapMissionMarker* marker = PlaceMarker(glm::vec3(0.0f, 0.0f, 10.0f));
    // Tagged like the car but without a police car, and a police car without the tag.
    GameObject* tagged = h.world().CreateObject("Tagged");
    tagged->SetTag(GlobalConstants::MAP_CAR_TAG);
    // 1.6 is within the box's half width of 2, so this body enters the area without standing in
    // the car's way.
    tagged->transform().SetPosition(glm::vec3(1.6f, 0.05f, 0.0f));  // beside the car's lane
    auto* taggedMover = tagged->AddComponent<engine::CharacterController>();
    taggedMover->center = glm::vec3(0.0f, 1.0f, 0.0f);
    rig->car->SetTag("Untagged");
    h.Step(1);
    taggedMover->Move(glm::vec3(0.0f, 0.0f, 10.0f));
    // Makes sure the body really got inside, as the area begins at 8. Otherwise the checks below
    // would pass for the wrong reason.
    ASSERT_GT(tagged->transform().Position().z, 9.0f);
    DriveTo(10.0f);
    StandStill();
    h.StepSeconds(1.0);
    EXPECT_FALSE(AreaIsRed(*marker));
    EXPECT_FALSE(log.Contains("LOAD LEVEL"));
    EXPECT_EQ(battleLoads, 0);
}

TEST_F(MapMissionMarkerTest, MarkerGoesToThePointOfTheLevelIndexModuloThePoints) {
    struct Case {
        int level;
        int point;
    };
    // A damaged negative index plays the first level, so its marker stands at point 0.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{4, 1}, Case{-1, 0}}) {
        engine::Preferences::SetInt("Level", c.level);
        engine::World::BuildScope scope(h.world());
        GameObject* mapObject = h.world().CreateObject("Map");
        auto* map = mapObject->AddComponent<MapController>();
        map->_missionMarkerPrefab = MarkerTemplate();
        for (int i = 0; i < 3; ++i) {
            GameObject* p = h.world().CreateObject("Point" + std::to_string(i), mapObject);
            p->transform().SetPosition(glm::vec3(30.0f * static_cast<float>(i), 0.0f, 40.0f));
            map->_missionPoints.push_back(&p->transform());
        }
        // Called directly, so the placement is tested without stepping the world.
        MapMissionMarker* placed = map->PlaceMissionPoint();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->transform().Position(), glm::vec3(30.0f * static_cast<float>(c.point), 0.0f, 40.0f))
            << "level " << c.level;
        // The marker stands at the scene root and not under the map object, even though its point
        // is a child of the map.
        EXPECT_EQ(placed->transform().Parent(), nullptr);
        EXPECT_EQ(placed->transform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST_F(MapMissionMarkerTest, ControllerPlacesOnStartAimsTheArrowAndSetsTheFramePacing) {
    // Of the two points below, level 1 selects the second, at x = 40.
    engine::Preferences::SetInt("Level", 1);
    engine::World& world = h.world();
    CarDirectonArrow* arrow = nullptr;
    MapController* map = nullptr;
    {
        // The references between map, arrow and points are all filled in before the scope closes
        // and the first step runs.
        engine::World::BuildScope scope(world);
        GameObject* arrowObject = world.CreateObject("Arrow", rig->car);
        arrow = arrowObject->AddComponent<CarDirectonArrow>();
        arrow->_arrowCenter = &world.CreateObject("Center", arrowObject)->transform();
        arrow->_arrowHead = &world.CreateObject("Head", &arrow->_arrowCenter->gameObject())->transform();
        map = world.CreateObject("Map")->AddComponent<MapController>();
        map->_carDirecton = arrow;
        map->_missionMarkerPrefab = MarkerTemplate();
        for (glm::vec3 p : {glm::vec3(0, 0, 30), glm::vec3(40, 0, 0)}) {
            GameObject* point = world.CreateObject("Point", &map->gameObject());
            point->transform().SetPosition(p);
            map->_missionPoints.push_back(&point->transform());
        }
    }
    EXPECT_EQ(world.pacing.vSyncCount, 0);
    EXPECT_EQ(world.pacing.targetFrameRate, 60);
    // The pacing is set as soon as the scene is built, but the marker appears only with the first
    // step.
    EXPECT_EQ(map->MissionMarker(), nullptr);
    h.Step(1);
    ASSERT_NE(map->MissionMarker(), nullptr);
    EXPECT_EQ(map->MissionMarker()->transform().Position(), glm::vec3(40, 0, 0));
    EXPECT_EQ(arrow->Target(), &map->MissionMarker()->transform());
    // Target straight to the right (+x): a yaw of 90 degrees, whatever the car's heading.
    EXPECT_NEAR(arrow->_arrowCenter->Forward().x, 1.0f, 1e-3f);
    EXPECT_TRUE(arrow->_arrowHead->gameObject().ActiveSelf());
}

TEST_F(MapMissionMarkerTest, ArrowHeadHidesWithinTheHideDistanceInThreeDimensions) {
    engine::World& world = h.world();
    GameObject* target = world.CreateObject("Target");
    CarDirectonArrow* arrow = nullptr;
    {
        engine::World::BuildScope scope(world);
        GameObject* arrowObject = world.CreateObject("Arrow");
        arrow = arrowObject->AddComponent<CarDirectonArrow>();
        arrow->_arrowCenter = &world.CreateObject("Center", arrowObject)->transform();
        arrow->_arrowHead = &world.CreateObject("Head", &arrow->_arrowCenter->gameObject())->transform();
    }
    arrow->SetTarget(&target->transform());
    struct Case {
        glm::vec3 target;
        bool visible;
        float yaw;
    };
    // The head hides at a distance of 10 or less. (6, 0, 8) is exactly 10 away and hides, at a yaw
    // of atan2(6, 8) = 36.87 degrees, while 10.5 straight behind still shows.
    for (Case c :
         {Case{{0, 0, 20}, true, 0.0f}, Case{{0, 0, 10}, false, 0.0f}, Case{{6, 0, 8}, false, 36.87f},
          Case{{0, 0, -10.5f}, true, 180.0f}, Case{{-8, 0, 0}, false, -90.0f},
          Case{{6, 8, 1}, true, 80.54f}}) {  // height counts: sqrt(101) > 10
        target->transform().SetPosition(c.target);
        h.Step(1);
        EXPECT_EQ(arrow->_arrowHead->gameObject().ActiveSelf(), c.visible) << c.target.x << "," << c.target.z;
        glm::vec3 f = arrow->_arrowCenter->Forward();
        // The remainder folds full turns away, so a measured -180 matches an expected 180: the
        // difference of -360 becomes 0.
        EXPECT_NEAR(std::remainder(glm::degrees(std::atan2(f.x, f.z)) - c.yaw, 360.0f), 0.0f, 0.05f);
        EXPECT_NEAR(f.y, 0.0f, 1e-5f);  // it turns about the vertical only
    }
    // SetTarget isn't called again, so the arrow has to notice by itself that its target no longer
    // exists.
    world.Destroy(target);
    h.Step(2);
    EXPECT_FALSE(arrow->_arrowHead->gameObject().ActiveSelf()) << "a gone target hides the arrow";
}

}  // namespace
