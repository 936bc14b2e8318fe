// Whole battles in the real "Battle" scene, stepped frame by frame at 60 per second,
// with taps at screen points going through the tap picking.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "battle/BattleBot.h"
#include "battle/EnemyAttackPhase.h"
#include "battle/ObjectClicker.h"
#include "battle/PlayerAttackPhase.h"
#include "battle/TutorialController.h"
#include "engine/AtomicFile.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Preferences.h"
#include "engine/testing/Harness.h"
#include "game/TutorialIteration.h"
#include "support/BattleFixture.h"
#include "ui/battle/UILeaveDialog.h"
#include "units/Unit.h"

namespace {

// Drives complete battles through the loaded scene and checks how they end and what they save. A
// test sets its levels and squad first, then calls StartBattle, which the fixture's stage, manager
// and field pointers depend on, and from there taps cells and steps frames. BotTap turns the
// choice of BattleBot into a screen tap, and PlayToTheEnd repeats that until the manager reports
// the end. Results are read from the log, the saved preferences, the spool file and static events,
// whose handlers are taken off again by id.
std::string Level(const std::string& stages, int side = 3) {
    return "{\"FieldSize\": [" + std::to_string(side) + ", " + std::to_string(side) +
           "], \"TrophyUnit\": \"Archer\", \"TrophyCount\": 2, \"Stages\": [" + stages + "]}";
}

// One scarecrow in the middle of the enemy's front row.
std::string ScarecrowStage(bool wall) {
    // The explicit std::string starts the chain because two plain literals or char pointers cannot
    // be joined with +.
    return std::string("{\"HasWall\": ") + (wall ? "true" : "false") +
           ", \"Formation\": [[null, null, null], [null, null, null], [null, \"Scarecrow\", null]]}";
}

// Forty archers for a field of nine cells leave a deep reserve for a battle of several stages.
const char* MANY_ARCHERS = "{\"list\":[{\"UnitType\":2,\"Count\":40,\"Upgrade\":0}]}";
// Twelve soldiers, so three are left over once nine cells are full. The nine archers are the base
// for the trophy sum 9 + 2 = 11 in the first test.
const char* ARCHERS =
    "{\"list\":[{\"UnitType\":2,\"Count\":9,\"Upgrade\":0},{\"UnitType\":1,\"Count\":3,\"Upgrade\":0}]}";

// The real spool until the kill point; from there on nothing more reaches it, as
// after a kill. The count of file events is shared with the stores' writes.
class KilledSpool : public AnalyticsService {
public:
    // killFrom is the zero-based number of the first file event that is lost. The counter comes in
    // as a shared pointer because the rename hook raises the same one.
    KilledSpool(const std::filesystem::path& file, std::shared_ptr<int> events, int killFrom)
        : _spool(file), _events(std::move(events)), _killFrom(killFrom) {}
    // Events only gather here. Whether they reach the real spool is decided for the whole batch in
    // SendImmediately, so a kill never splits a batch.
    void ReportEvent(const std::string& name, const Parameters& parameters) override {
        _buffer.emplace_back(name, parameters);
    }
    void SendImmediately() override {
        // Compares before it counts: with killFrom 2, events 0 and 1 pass and event 2 is lost.
        // Lost events are counted too, so the counter keeps rising and nothing gets through after
        // the kill point.
        if ((*_events)++ < _killFrom) {
            for (const auto& [name, parameters] : _buffer) _spool.ReportEvent(name, parameters);
            _spool.SendImmediately();
        }
        // Cleared after a written batch as well as a lost one; otherwise the next send would write
        // the same events twice.
        _buffer.clear();
    }

private:
    JsonLinesAnalyticsService _spool;
    std::shared_ptr<int> _events;
    int _killFrom;
    std::vector<std::pair<std::string, Parameters>> _buffer;
};

class BattleSceneTest : public BattleFixture {
protected:
    // The bot's choice, tapped on screen; false when there was nothing to tap.
    bool BotTap() {
        // A true result means that a tap was sent to the cell's screen point, not that the game
        // accepted it.
        BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
        if (!bot.CanTap()) return false;
        FieldCell* cell = bot.ChooseCell();
        if (!cell) return false;
        TapCell(cell);
        return true;
    }

    // Plays with the bot until the game is over; returns the number of taps.
    int PlayToTheEnd(int maxFrames = 20000) {
        // The limit of 20000 frames is about 333 seconds at 60 per second. It keeps a battle that
        // never ends from hanging the run; the check after the loop then fails.
        int taps = 0;
        for (int frame = 0; frame < maxFrames && !manager->IsGameOver(); ++frame) {
            if (BotTap()) ++taps;
            harness->Step(1);
        }
        // Built once more after the loop so that a failure can tell whether the bot still had a
        // move when time ran out.
        BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
        FieldCell* choice = bot.CanTap() ? bot.ChooseCell() : nullptr;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // method that returns int.
        EXPECT_TRUE(manager->IsGameOver())
            << "can tap " << bot.CanTap() << " choice " << (choice != nullptr) << " field has units "
            << playerField->HasUnitsOnField() << " stage " << battle->CurrentStage() << " turn "
            << stage->IsTurnInProgress() << " completed " << stage->IsStageCompleted();
        return taps;
    }
};

TEST_F(BattleSceneTest, OneStageLevelIsWonAndSettled) {
    UseLevels({Level(ScarecrowStage(false))});
    SetSquad(ARCHERS);
    engine::testing::LogCapture log;
    StartBattle();
    // Copied by value before play, so the later comparison is with the starting point and not with
    // the live transform.
    glm::vec3 cameraStart = engine::Camera::Main()->transform().Position();

    PlayToTheEnd();

    ASSERT_TRUE(manager->IsGameOver());
    EXPECT_EQ(log.Count("Game Over: VICTORY"), 1);
    EXPECT_EQ(battle->CurrentStage(), 0);
    // A second and a half, longer than the one second a camera glide takes, so a wrongly started
    // glide would show.
    harness->Step(90);
    EXPECT_EQ(engine::Camera::Main()->transform().Position(), cameraStart)
        << "one stage: the camera never moves";
    // The default of -1 sets a key that was never written apart from any real level or sum.
    EXPECT_EQ(engine::Preferences::GetInt("Level", -1), 1);
    // 150 held before the battle plus 100 for the win; the defeat test below expects 50 instead.
    EXPECT_EQ(engine::Preferences::GetInt("Money", -1), 150 + 100);
    // The trophy joined the saved squad: 9 archers + 2.
    EXPECT_NE(engine::Preferences::GetString("Squad").find("{\"UnitType\":2,\"Count\":11,\"Upgrade\":0}"),
              std::string::npos);
}

// Killed at any file event of a battle (each store write, each spool append), the
// game a restart finds has never reported a win it did not also save: a reported
// win would otherwise be played and reported again.
TEST_F(BattleSceneTest, AWinIsSavedBeforeItIsReportedWhereverTheGameIsKilled) {
    // Two equal levels, so that the saved level 1 after the win still names an entry of the list.
    UseLevels({Level(ScarecrowStage(false)), Level(ScarecrowStage(false))});
    const auto spool = DataDir() / "analytics" / "events.jsonl";
    struct AfterKill {
        int events = 0;
        int wins = 0;  // level_finish "win" lines in the spool
        int level = 0;
    };
    // Plays one battle from an empty data directory with every file event from killFrom on
    // suppressed, then reads back what a restarted game would find.
    auto play = [&](int killFrom) {
        // Both the files and the values in memory have to go, or a level saved by the run before
        // would hide a missing save in this one.
        std::filesystem::remove_all(DataDir());
        engine::Preferences::Reset();
        // Done before the hook is installed, so a write made here is neither counted nor blocked.
        SetSquad(ARCHERS);
        auto events = std::make_shared<int>(0);
        AnalyticsService::SetCurrent(std::make_unique<KilledSpool>(spool, events, killFrom));
        // Uses the same compare-then-count test as KilledSpool on the same counter, which puts
        // store writes and spool appends into one numbered order.
        engine::AtomicFile::SetBeforeRenameHook(
            [events, killFrom](const std::filesystem::path&) { return (*events)++ < killFrom; });
        StartBattle();
        PlayToTheEnd();
        harness->Step(60);
        // Hook and service are global settings; left in place they would carry this run's kill
        // point into the next one.
        engine::AtomicFile::SetBeforeRenameHook(nullptr);
        AnalyticsService::SetCurrent(nullptr);
        harness.reset();

        AfterKill after;
        after.events = *events;
        // When the kill came before the first append there may be no file. The stream then fails
        // to open, the loop does not run and wins stays 0.
        std::ifstream in(spool);
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            // The comparison adds 1 or 0. The && looks up "result" only on level_finish lines,
            // which matters because operator[] on a const json object requires the key to exist.
            after.wins += event["event"] == "level_finish" && event["result"] == "win";
        }
        engine::Preferences::Reset();  // the restart
        after.level = engine::Preferences::GetInt("Level", 0);
        return after;
    };
    // A kill point far beyond any real count gives an undisturbed run. It supplies the number of
    // events and shows that a win is normally both reported and saved.
    const AfterKill whole = play(1 << 30);
    ASSERT_EQ(whole.wins, 1);
    ASSERT_EQ(whole.level, 1);
    // Both ends count: at 0 nothing reaches the disk, and at whole.events nothing is lost. With 5
    // events that makes 6 runs.
    for (int k = 0; k <= whole.events; ++k) {
        const AfterKill after = play(k);
        // A win saved but not reported is allowed; only a reported win without the saved level
        // fails.
        EXPECT_TRUE(after.wins == 0 || after.level == 1)
            << "killed at file event " << k << " of " << whole.events << ": " << after.wins
            << " win reported, level " << after.level << " saved";
    }
}

TEST_F(BattleSceneTest, ThreeStageLevelAdvancesSquadWallAndCamera) {
    UseLevels({Level(ScarecrowStage(true) + "," + ScarecrowStage(true) + "," + ScarecrowStage(false))});
    SetSquad(MANY_ARCHERS);
    engine::testing::LogCapture log;
    StartBattle();
    engine::Transform& camera = engine::Camera::Main()->transform();
    // The camera is a live reference, so the starting z is kept as a number.
    const float z0 = camera.Position().z;
    Field* first = enemyField->Fields().at(0);
    ASSERT_TRUE(first->IsWallActive());

    for (int expectedStage = 1; expectedStage <= 2; ++expectedStage) {
        // The condition also plays: each call that finds the stage unfinished makes one bot tap.
        // Game over ends the wait too, so a lost battle fails at the stage check below and not
        // after 6000 frames.
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                if (battle->CurrentStage() >= expectedStage || manager->IsGameOver()) return true;
                BotTap();
                return false;
            },
            6000));
        ASSERT_EQ(battle->CurrentStage(), expectedStage);
        // The squad stands on the grid just cleared; the wall in front of it has fallen.
        Field* cleared = enemyField->Fields().at(static_cast<size_t>(expectedStage - 1));
        // Compares the cell pointers themselves: the squad takes over the cleared grid's cells,
        // not an equal copy.
        EXPECT_EQ(playerField->FieldCells(), cleared->FieldCells());
        harness->Step(70);  // the camera glides for one second
        EXPECT_FALSE(cleared->IsWallActive());
        // Each stage moves the camera five units from the start: z0 + 5 at stage 1 and z0 + 10 at
        // stage 2.
        EXPECT_NEAR(camera.Position().z, z0 + 5.0f * static_cast<float>(expectedStage), 1e-3f);
        EXPECT_FALSE(stage->IsTurnInProgress());
    }
    PlayToTheEnd();
    EXPECT_EQ(log.Count("Game Over: VICTORY"), 1);
}

TEST_F(BattleSceneTest, ALoneSoldierAgainstABruteLoses) {
    UseLevels(
        {Level("{\"HasWall\": false, \"Formation\": [[null, null, null], [null, null, null], [null, "
               "\"Brute\", null]]}")});
    // One soldier and no reserve, so nobody replaces him once he has attacked.
    SetSquad("{\"list\":[{\"UnitType\":1,\"Count\":1,\"Upgrade\":0}]}");
    engine::testing::LogCapture log;
    StartBattle();
    PlayToTheEnd();
    EXPECT_EQ(log.Count("Game Over: DEFEAT"), 1);
    // Asks for the key and not its value, because reading a default could not tell an untouched
    // level from a saved 0.
    EXPECT_FALSE(engine::Preferences::HasKey("Level")) << "a defeat keeps the level";
    EXPECT_EQ(engine::Preferences::GetInt("Money", -1), 150 + 50);
}

TEST_F(BattleSceneTest, WinningAStageWithTheLastSoldierLosesTheNextAtOnce) {
    const std::string leftScarecrow =
        "{\"HasWall\": false, \"Formation\": [[null, null, null], [null, null, null], [\"Scarecrow\", null, "
        "null]]}";
    // In both stages the scarecrow stands in the left column, in line with the soldier tapped at
    // (0, 0).
    UseLevels({Level(leftScarecrow + "," + leftScarecrow)});
    SetSquad("{\"list\":[{\"UnitType\":1,\"Count\":1,\"Upgrade\":0}]}");
    engine::testing::LogCapture log;
    StartBattle();
    TapCell(PlayerCell(0, 0));
    ASSERT_TRUE(harness->StepUntil([&] { return manager->IsGameOver(); }, 1200))
        << "the battle must not hang";
    // Stage index 1 proves that the first stage was won and that the defeat came in the second.
    EXPECT_EQ(battle->CurrentStage(), 1);
    EXPECT_EQ(log.Count("Game Over: DEFEAT"), 1);
}

TEST_F(BattleSceneTest, TapDuringARunningTurnIsDropped) {
    UseLevels(
        {Level("{\"HasWall\": false, \"Formation\": [[\"Brute\", \"Brute\", \"Brute\"], [null, null, null], "
               "[null, \"Brute\", null]]}")});
    SetSquad(ARCHERS);
    StartBattle();
    int combos = 0;
    auto id = PlayerAttackPhase::OnComboDamage.Add([&](int, int) { ++combos; });
    int clicks = 0;
    auto cid = ObjectClicker::OnClick.Add([&](engine::GameObject*) { ++clicks; });
    glm::vec2 p = harness->ScreenPointOf(PlayerCell(0, 0)->gameObject());
    // Taken before the tap, while the group still stands on its cells.
    auto groupCells = playerField->FindAdjacentCells(PlayerCell(0, 0));
    std::set<FieldCell*> group(groupCells.begin(), groupCells.end());
    TapCell(PlayerCell(0, 0));
    // Removed right after the first tap, so the count in the message below covers that tap alone.
    ObjectClicker::OnClick.Remove(cid);
    ASSERT_TRUE(stage->IsTurnInProgress()) << "clicks " << clicks << " at " << p.x << "," << p.y
                                           << " over ui " << World().eventSystem().IsPointerOverInterface();
    // A soldier outside the attacking group, tapped while the group attacks.
    FieldCell* other = nullptr;
    for (int x = 0; x < 3 && !other; ++x)
        for (int y = 0; y < 3 && !other; ++y)
            if (FieldCell* c = PlayerCell(x, y); !c->IsEmpty() && !group.count(c)) other = c;
    ASSERT_NE(other, nullptr);
    // Held as a Ref so that it can still be tested after the turn, when a soldier who attacked
    // would be gone.
    engine::Ref<Unit> bystander = other->Unit();
    TapCell(other);
    harness->Step(3);
    ASSERT_TRUE(WaitForTurnEnd());
    // The handler writes to a local variable, so it must not stay on the static event beyond this
    // test.
    PlayerAttackPhase::OnComboDamage.Remove(id);
    EXPECT_EQ(combos, 1);
    EXPECT_TRUE(bystander) << "the soldier tapped during the turn did not attack";
    // After the turn a tap is accepted again.
    TapCell(PlayerCell(1, 0));
    harness->Step(2);
    EXPECT_TRUE(stage->IsTurnInProgress());
}

TEST_F(BattleSceneTest, LeaveButtonTapNeverReachesTheField) {
    UseLevels({Level(ScarecrowStage(false))});
    SetSquad(ARCHERS);
    StartBattle();
    int clicks = 0;
    auto id = ObjectClicker::OnClick.Add([&](engine::GameObject*) { ++clicks; });
    engine::GameObject* leave = World().Find("LeaveButton");
    ASSERT_NE(leave, nullptr);
    harness->TapOn(*leave);
    harness->Step(2);
    auto* dialog = World().FindObjectOfType<UILeaveDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsActive());
    // With the dialog open, a tap where a soldier stands lands on the dialog's overlay.
    TapCell(PlayerCell(1, 1));
    harness->Step(2);
    ObjectClicker::OnClick.Remove(id);
    // The count spans the tap on the button and the one over the open dialog; neither may reach
    // the clicker.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(stage->IsTurnInProgress());
}

TEST_F(BattleSceneTest, TutorialRefusesTapsOffTheGuidedCells) {
    SetLevel(0);  // the shipped tutorial level
    StartBattle();
    auto* tutorial = World().FindObjectOfType<TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    const TutorialIteration* step = tutorial->CurrentIteration();
    ASSERT_NE(step, nullptr);
    std::set<std::pair<int, int>> guided;
    // Stored as pairs because glm vectors have no ordering for std::set.
    for (glm::ivec2 p : step->ActiveCells) guided.insert({p.x, p.y});

    FieldCell* off = nullptr;
    // Searches from (2, 2) down towards (0, 0) and keeps the first cell that the step does not
    // guide.
    for (int y = 2; y >= 0 && !off; --y)
        for (int x = 2; x >= 0 && !off; --x)
            if (!guided.count({x, y})) off = PlayerCell(x, y);
    ASSERT_NE(off, nullptr);
    TapCell(off);
    harness->Step(2);
    EXPECT_FALSE(stage->IsTurnInProgress());
    EXPECT_EQ(tutorial->CurrentIterationIndex(), 0);

    // CursorPosition is an index into ActiveCells, not a cell; at() throws if it is out of range.
    // The step is still the current one because the refused tap did not advance it.
    glm::ivec2 cursor = step->ActiveCells.at(static_cast<size_t>(step->CursorPosition));
    TapCell(PlayerCell(cursor.x, cursor.y));
    harness->Step(2);
    EXPECT_TRUE(stage->IsTurnInProgress());
    // The step advances as soon as the tap is accepted, while the turn is still running.
    EXPECT_EQ(tutorial->CurrentIterationIndex(), 1);
}

}  // namespace
