// The whole game from an empty data folder: drive to the first mission, play the
// tutorial battle with its guided taps, upgrade in the squad editor, drive to the
// next mission and play it; then the saved progress holds what the game promised.
#include <fstream>
#include <sstream>

#include "battle/BattleBot.h"
#include "battle/TutorialController.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Preferences.h"
#include "game/LevelSettings.h"
#include "game/SceneController.h"
#include "map/MapController.h"
#include "map/MapMissionMarker.h"
#include "map/PoliceCar.h"
#include "squad/UISquadDetails.h"
#include "squad/UISquadItem.h"
#include "support/BattleFixture.h"
#include "units/UnitSettings.h"

namespace {

// Plays the game leg by leg through input. Launch comes first, DriveToTheMission needs the Map
// scene active and ends in Battle, and PlayTheBattle then works on the objects of that scene.
// Preferences a test wants must be stored before Launch, which writes none itself.
class WholeGameTest : public BattleFixture {
protected:
    void Launch() {
        content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
        harness = std::make_unique<engine::testing::Harness>();
        GameScenes::Register(harness->world(), *content);
        harness->LoadScene("Map");
        harness->Step(1);
    }

    // Steers at the mission marker, stops on it and waits for the battle to load.
    void DriveToTheMission() {
        ASSERT_EQ(World().ActiveSceneName(), "Map");
        auto* map = World().FindObjectOfType<MapController>();
        ASSERT_TRUE(map && map->MissionMarker());
        // Copied by value once, so steering never touches the marker again while scenes may be
        // changing.
        glm::vec3 target = map->MissionMarker()->transform().Position();
        bool arrived = harness->StepUntil(
            [&] {
                auto* car = World().FindObjectOfType<PoliceCar>();
                // The car is looked up afresh on each check, because loading the battle removes
                // the map's objects. A missing car counts as having arrived.
                if (!car) return true;
                glm::vec3 d = target - car->transform().Position();
                // Height is dropped so that only distance on the ground counts. The early return
                // below also keeps a zero vector away from normalize.
                d.y = 0.0f;
                if (glm::length(d) < 1.0f) return true;
                // World x and z become the stick's x and y at full deflection: an offset of (3, 0,
                // 4) steers with (0.6, 0.8).
                harness->SetJoystick(glm::normalize(glm::vec2(d.x, d.z)));
                return false;
            },
            60 * 40);
        ASSERT_TRUE(arrived);
        // Holds the stick at zero so the car stops on the marker; the override is lifted only once
        // the battle has loaded.
        harness->SetJoystick(glm::vec2(0.0f));
        ASSERT_TRUE(harness->StepUntil([&] { return World().ActiveSceneName() == "Battle"; }, 180));
        harness->ClearJoystick();
        harness->Step(1);
    }

    // Returns whether the battle was won. Because it returns a value it uses EXPECT, as the fatal
    // ASSERT macros work only in void functions.
    bool PlayTheBattle() {
        bool victory = false, over = false;
        // The listener writes to this call's locals by reference, so it has to be removed before
        // the method returns.
        auto id = GameManager::OnGameOver.Add([&](bool v) {
            over = true;
            victory = v;
        });
        auto* stageController = World().FindObjectOfType<StageController>();
        auto* field = World().FindObjectOfType<PlayerField>();
        auto* tutorial = World().FindObjectOfType<TutorialController>();
        harness->StepUntil(
            [&] {
                // The bot is rebuilt on every check from the live controllers, so it carries
                // nothing over between frames. When it cannot tap or finds no cell, the frame
                // simply passes.
                BattleBot bot(*stageController, *field, tutorial);
                if (!over && bot.CanTap())
                    if (FieldCell* cell = bot.ChooseCell())
                        harness->TapAt(
                            glm::vec2(engine::Camera::Main()->WorldToScreenPoint(cell->TapPoint())));
                return over;
            },
            60 * 300);
        GameManager::OnGameOver.Remove(id);
        // The result of StepUntil is not used; a battle still running after 60 * 300 = 18000
        // frames shows up here, as the callback never set the flag.
        EXPECT_TRUE(over);
        harness->Step(120);  // the result panel opens
        return victory;
    }

    std::string Events() {
        // The same path SetUp gives the analytics service. If the file cannot be opened the result
        // is an empty string, which the searches below report as missing events.
        std::ifstream in(DataDir() / "analytics" / "events.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(WholeGameTest, FromAnEmptyFolderThroughMapBattleAndSquadEditor) {
    Launch();
    DriveToTheMission();
    ASSERT_TRUE(PlayTheBattle()) << "the tutorial battle is won with its guided taps";
    EXPECT_EQ(engine::Preferences::GetInt("Level", -1), 1);
    const int moneyAfterTutorial = engine::Preferences::GetInt("Money", -1);
    EXPECT_GE(moneyAfterTutorial, 150 + 100);

    // From the result panel to the squad editor, and an upgrade for the warriors.
    engine::GameObject* squadButton = nullptr;
    // Several buttons may be present, so the right one is picked by its object's name.
    for (engine::Button* b : World().FindObjectsOfType<engine::Button>())
        if (b->gameObject().Name() == "SquadButton") squadButton = &b->gameObject();
    ASSERT_NE(squadButton, nullptr);
    harness->TapOn(*squadButton);
    ASSERT_TRUE(harness->StepUntil([&] { return World().ActiveSceneName() == "SquadEditor"; }, 10));
    harness->Step(30);
    UISquadItem* warriors = nullptr;
    for (UISquadItem* item : World().FindObjectsOfType<UISquadItem>())
        if (item->_unitSettings->Type == ::UnitType::Warrior) warriors = item;
    ASSERT_NE(warriors, nullptr);
    harness->TapOn(warriors->gameObject());
    harness->Step(40);
    harness->TapOn(World().FindObjectOfType<UISquadDetails>()->_upgradeButton->gameObject());
    harness->Step(10);
    // The warriors start without upgrades, so a single tap buys level 1 and the balance must drop
    // by exactly that price.
    const int price = warriors->_unitSettings->GetUpgradePrice(1);
    EXPECT_EQ(engine::Preferences::GetInt("Money", -1), moneyAfterTutorial - price);
    // Compares the stored JSON as text, so the order of the keys and the absence of spaces matter
    // as well as the values.
    EXPECT_NE(engine::Preferences::GetString("Squad").find("{\"UnitType\":1,\"Count\":5,\"Upgrade\":1}"),
              std::string::npos)
        << engine::Preferences::GetString("Squad");

    // Close the details, back to the map, on to the next mission.
    harness->TapOn(*World().Find("CloseButton"));
    harness->Step(40);
    harness->TapOn(*World().Find("LeaveButton"));
    ASSERT_TRUE(harness->StepUntil([&] { return World().ActiveSceneName() == "Map"; }, 10));
    harness->Step(2);
    DriveToTheMission();
    bool won = PlayTheBattle();

    // The second battle has no guided taps and may be lost. Either result passes, provided the
    // level advances to 2 only after a win.
    EXPECT_EQ(engine::Preferences::GetInt("Level", -1), won ? 2 : 1);
    EXPECT_EQ(engine::Preferences::GetInt("MOVEMENT_TUTORIAL", -1), 1) << "the driving lesson was completed";
    std::string events = Events();
    size_t start1 = events.find("\"level_start\"");
    size_t tutorial = events.find("\"tutorial\"");
    size_t finish1 = events.find("\"level_finish\"");
    // Searching from one past the first match finds the second battle's event. Had the first been
    // missing, npos + 1 wraps to 0, and the assertion on start1 then stops the test.
    size_t start2 = events.find("\"level_start\"", start1 + 1);
    size_t finish2 = events.find("\"level_finish\"", finish1 + 1);
    ASSERT_NE(start1, std::string::npos) << events;
    ASSERT_NE(finish1, std::string::npos) << events;
    ASSERT_NE(start2, std::string::npos) << events;
    ASSERT_NE(finish2, std::string::npos) << events;
    // The offsets stand for time, as long as events are appended: the first battle must finish
    // before the second starts.
    EXPECT_LT(start1, finish1);
    EXPECT_LT(finish1, start2);
    EXPECT_LT(start2, finish2);
    EXPECT_NE(tutorial, std::string::npos) << events;
}

}  // namespace

namespace {

TEST_F(WholeGameTest, HandEditedProgressPlaysOnWithoutCrashing) {
    // All three values are stored before Launch, so the content, map and battle are built on them
    // from the start.
    engine::Preferences::SetInt("Money", -500);
    engine::Preferences::SetInt("Level", 100000);
    engine::Preferences::SetString("Squad",
                                   "{\"list\":[{\"UnitType\":99,\"Count\":4,\"Upgrade\":0},{\"UnitType\":2,"
                                   "\"Count\":12,\"Upgrade\":1}]}");
    engine::Preferences::Save();
    Launch();
    DriveToTheMission();
    auto* level = World().FindObjectOfType<BattleController>()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->StageCount(), 1) << "past the authored levels a generated one is played";
    // Winning is not required here, only that the battle comes to an end, which the helper itself
    // expects.
    PlayTheBattle();

    // The squad editor shows no card for a kind without settings; the unknown entry is kept.
    SceneController::LoadSquadEditorScene();
    harness->Step(3);
    ASSERT_EQ(World().ActiveSceneName(), "SquadEditor");
    for (UISquadItem* item : World().FindObjectsOfType<UISquadItem>())
        EXPECT_NE(static_cast<int>(item->_unitSettings->Type), 99);
    // Opening the editor and playing a battle must not drop the entry from the stored squad.
    EXPECT_NE(engine::Preferences::GetString("Squad").find("\"UnitType\":99"), std::string::npos);
    EXPECT_LT(engine::Preferences::GetInt("Money", 0), 0 + 1000) << "a negative balance is used as stored";
}

}  // namespace
