// What the battle shows a new player, in the real battle scene at the phone's size:
// the tutorial's lines, the idle hint, and a layout that keeps the hits in view.
#include "battle/BattleBot.h"
#include "battle/IdleHint.h"
#include "battle/TutorialController.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Texts.h"
#include "engine/testing/Harness.h"
#include "field/Field.h"
#include "game/BattleSpeedStorage.h"
#include "scenes/UprightCover.h"
#include "support/BattleFixture.h"
#include "ui/battle/UILeaveDialog.h"
#include "units/HealthBarPoints.h"
#include "units/Unit.h"

namespace {

using Rect = engine::RectTransform::Rect;

// The object must carry a RectTransform of its own, since the component is used without a check.
Rect ScreenRectOf(engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one beginning at x = 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class BattleTeachingTest : public BattleFixture {
protected:
    // Called after SetLevel or UseLevels has chosen the level. The one step runs a frame at the
    // phone's size before a test measures or reads anything.
    void Start() {
        StartBattle();
        harness->SetScreenSize(glm::vec2(540.0f, 960.0f));
        harness->Step(1);
    }
    // The hint's rings are copies of each cell's tutorial ring, shown while they fade.
    int HintRings() {
        // Rings are told by their object's name alone, so the same count serves the idle hint and,
        // in the last test, the pulse of the guided cells.
        int rings = 0;
        for (engine::Image* image : World().FindObjectsOfType<engine::Image>())
            if (image->gameObject().Name() == "TutorialRing") ++rings;
        return rings;
    }
    // An absent panel and an empty line both give "", so a test that must tell them apart looks up
    // TutorialHint itself.
    std::string TutorialLine() {
        engine::GameObject* hint = World().Find("TutorialHint");
        return hint ? hint->GetComponentInChildren<engine::Text>()->text : std::string();
    }
};

TEST_F(BattleTeachingTest, EachGuidedStepShowsItsLineWithTheMarker) {
    SetLevel(0);  // the shipped tutorial
    Start();
    auto* tutorial = World().FindObjectOfType<TutorialController>();
    // A copy, not a reference: the first step's key is compared with the second's after the
    // tutorial has moved on.
    const TutorialIteration first = *tutorial->CurrentIteration();
    ASSERT_FALSE(first.Text.empty()) << "the shipped tutorial says what each tap does";
    EXPECT_EQ(TutorialLine(), engine::Texts::Get(first.Text));
    // If the lookup gave back the key itself, both sides of the check above would still agree;
    // this one would fail.
    EXPECT_NE(TutorialLine(), first.Text) << "the line's words, not its key";

    // CursorPosition is an index into ActiveCells, not a cell: with cells [0, 0] and [1, 0],
    // position 1 means column 1, row 0 of that list's second entry.
    glm::ivec2 cursor = first.ActiveCells.at(static_cast<size_t>(first.CursorPosition));
    TapCell(PlayerCell(cursor.x, cursor.y));
    harness->Step(2);
    ASSERT_TRUE(stage->IsTurnInProgress());
    EXPECT_EQ(World().Find("TutorialHint"), nullptr) << "no line while the turn runs";

    ASSERT_TRUE(WaitForTurnEnd());
    harness->Step(1);
    const TutorialIteration* second = tutorial->CurrentIteration();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TutorialLine(), engine::Texts::Get(second->Text));
    EXPECT_NE(second->Text, first.Text);
}

TEST_F(BattleTeachingTest, AnIdlePlayerSeesTheBotsGroupPulseAgainAndAgainUntilATap) {
    SetLevel(1);
    Start();
    BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
    // The group is measured once, up front. No turn runs in this test, so the field and the
    // expected number of rings stay the same to the end.
    const size_t group = playerField->FindAdjacentCells(bot.ChooseCell()).size();

    // The checks fall at 5.8, 6.1, 9.1, 10.1 and 18.1 seconds. With pulses beginning at 6, 10, 14
    // and 18, each check for rings comes 0.1 seconds after a beginning.
    harness->StepSeconds(5.8);
    EXPECT_EQ(HintRings(), 0) << "not before six seconds";
    harness->StepSeconds(0.3);
    EXPECT_EQ(HintRings(), static_cast<int>(group)) << "one ring on each cell of the bot's group";
    harness->StepSeconds(3.0);
    EXPECT_EQ(HintRings(), 0) << "one pulse ends";
    harness->StepSeconds(1.0);
    EXPECT_EQ(HintRings(), static_cast<int>(group)) << "and the next comes four seconds after the first";
    harness->StepSeconds(8.0);
    EXPECT_EQ(HintRings(), static_cast<int>(group)) << "still coming";

    // A tap clears a hint that is showing and begins a new wait.
    const glm::vec2 ground(270.0f, 940.0f);  // empty ground below the squad
    // The tap must miss the squad: a turn would change the field and make the counted group stale.
    // The new wait then ends between 5.5 and 6.1 seconds after the tap.
    harness->TapAt(ground);
    EXPECT_EQ(HintRings(), 0);
    harness->StepSeconds(5.5);
    EXPECT_EQ(HintRings(), 0);
    harness->StepSeconds(0.6);
    EXPECT_EQ(HintRings(), static_cast<int>(group));
}

TEST_F(BattleTeachingTest, TheTopBarComboAndHealthNumbersReadClearlyOnAPhone) {
    SetLevel(8);  // a 4 x 4 field, the smallest cells
    Start();

    // The level number and the stage markers stand on the top bar's own band.
    const Rect band = ScreenRectOf(*World().Find("TopPanel"));
    for (const char* part : {"LevelNumber", "Stages"}) {
        const Rect r = ScreenRectOf(*World().Find(part));
        // Two opposite corners are enough, because an upright rectangle with both of them inside
        // the band lies wholly inside it.
        EXPECT_TRUE(band.Contains(r.min) && band.Contains(r.max)) << part;
    }

    // The combo pop-up, at full size, covers none of the enemy field it announces hits on.
    engine::GameObject* combo = World().Find("ComboMessage");
    // No combo is played here, so the full scale is set by hand, before the rectangle is measured.
    combo->transform().SetLocalScale(glm::vec3(1.0f));
    const Rect popup = ScreenRectOf(*combo);
    Field* enemies = enemyField->ActiveField();
    ASSERT_NE(enemies, nullptr);
    for (auto& column : enemies->FieldCells())
        for (FieldCell* cell : column) {
            engine::Image* tile = cell->gameObject().GetComponentInChildren<engine::Image>();
            EXPECT_FALSE(Overlap(popup, ScreenRectOf(tile->gameObject())))
                << "cell " << cell->FieldPos().x << "," << cell->FieldPos().y;
        }

    // Enemy health numbers: digits (about 0.7 of the font size) at least 14 pixels tall.
    HealthBarPoints* points = nullptr;
    // Takes the first occupied cell that yields a health number; once points is set, the remaining
    // cells are passed over.
    for (auto& column : enemies->FieldCells())
        for (FieldCell* cell : column)
            if (!points && !cell->IsEmpty())
                points = cell->Unit()->gameObject().GetComponentInChildren<HealthBarPoints>(true);
    ASSERT_NE(points, nullptr);
    engine::Text* text = points->gameObject().GetComponent<engine::Text>();
    auto* rect = points->gameObject().GetComponent<engine::RectTransform>();
    // Drawn height over authored height gives the scale. A rectangle 40 units high drawn 20 pixels
    // high gives 0.5, and a font size of 40 then makes digits of 40 * 0.5 * 0.7 = 14 pixels, just
    // enough.
    const float pixelsPerUnit = rect->ScreenRect().Size().y / rect->sizeDelta.y;
    EXPECT_GE(text->fontSize * pixelsPerUnit * 0.7f, 14.0f);
}

TEST_F(BattleTeachingTest, TheIdleHintWaitsRealSecondsOnThePlayersTurnOnly) {
    struct Case {
        const char* what;
        int level;
        int speed;
        bool shows;
    };
    const Case cases[] = {
        {"the tutorial's guided steps have their own pulse", 0, BattleSpeedStorage::NORMAL, false},
        {"at double speed the wait is still six real seconds", 1, BattleSpeedStorage::FAST, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLevel(c.level);
        // Saved before Start, so that the battle begins with this speed already stored.
        BattleSpeedStorage::Save(c.speed);
        Start();
        const IdleHint* hint = World().FindObjectOfType<IdleHint>();
        ASSERT_NE(hint, nullptr);
        // Were the wait counted in doubled battle time, 5.8 real seconds would be 11.6 and the
        // hint would already show here.
        harness->StepSeconds(5.8);
        EXPECT_FALSE(hint->IsShown());
        harness->StepSeconds(0.3);
        EXPECT_EQ(hint->IsShown(), c.shows);
        harness->StepSeconds(10.0);
        EXPECT_EQ(hint->IsShown(), c.shows);
    }
}

TEST_F(BattleTeachingTest, TheIdleHintKeepsQuietWhileATurnRunsAndWaitsAfreshAfterIt) {
    SetLevel(1);
    Start();
    const IdleHint* hint = World().FindObjectOfType<IdleHint>();
    // One second short of the hint. If the turn did not reset the wait, the hint would show about
    // a second after the turn, and the 5.8 second check below would fail.
    harness->StepSeconds(5.0);
    BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
    TapCell(bot.ChooseCell());
    harness->Step(2);
    ASSERT_TRUE(stage->IsTurnInProgress());
    int frames = 0;
    // The cap of 1800 frames keeps a turn that never ends from hanging the test; the assertion
    // after the loop then reports it.
    while (stage->IsTurnInProgress() && frames++ < 60 * 30) {
        harness->Step(1);
        ASSERT_FALSE(hint->IsShown()) << "frame " << frames << " of the turn";
    }
    ASSERT_FALSE(stage->IsTurnInProgress());
    harness->StepSeconds(5.8);
    EXPECT_FALSE(hint->IsShown()) << "the wait starts when the turn ends";
    harness->StepSeconds(0.3);
    EXPECT_TRUE(hint->IsShown());
    EXPECT_GT(HintRings(), 0);
}

TEST_F(BattleTeachingTest, TheIdleHintCountsNoTimeSpentUnderTheUprightCover) {
    SetLevel(1);
    Start();
    harness->SetScreenSize({390, 844});
    const IdleHint* hint = World().FindObjectOfType<IdleHint>();
    ASSERT_NE(hint, nullptr);
    // Only upright time counts: 3.0 + 2.8 = 5.8 seconds is too early and 0.3 more is enough. A
    // wait started afresh by the cover would have reached only 3.1 seconds at the last check.
    harness->StepSeconds(3.0);
    harness->SetScreenSize({844, 390});
    harness->StepSeconds(10.0);
    const UprightCover* cover = World().FindObjectOfType<UprightCover>();
    // Without the cover really showing, a quiet hint would prove nothing about it.
    ASSERT_TRUE(cover && cover->IsShown());
    EXPECT_FALSE(hint->IsShown()) << "nobody can play under the cover";
    harness->SetScreenSize({390, 844});
    harness->StepSeconds(2.8);
    EXPECT_FALSE(hint->IsShown()) << "the sideways seconds counted towards the wait";
    harness->StepSeconds(0.3);
    EXPECT_TRUE(hint->IsShown());
}

// Two of the shipped lines with a step of no line between them; checked as the player
// reads them in English.
const char* THREE_STEPS = R"({"FieldSize": [3, 3], "Stages": [{"HasWall": false,
  "Formation": [["Brute", "Brute", "Brute"], ["Brute", "Brute", "Brute"], ["Brute", "Brute", "Brute"]],
  "TutorialIterations": [
    {"ActiveCells": [[0, 0], [1, 0]], "CursorPosition": 1, "Text": "tap_warrior_touching_join"},
    {"ActiveCells": [[2, 0]], "CursorPosition": 0},
    {"ActiveCells": [[0, 0]], "CursorPosition": 0, "Text": "mages_in_pair_hit_harder"}],
  "CustomSquad": [{"UnitType": "Warrior"}, {"UnitType": "Warrior"}, {"UnitType": "Archer"},
    {"UnitType": "Knight"}, {"UnitType": "Knight"}, {"UnitType": "Knight"}, {"UnitType": "Mage"},
    {"UnitType": "Mage"}, {"UnitType": "Mage"}, {"UnitType": "Warrior"}, {"UnitType": "Archer"},
    {"UnitType": "Knight"}, {"UnitType": "Warrior"}, {"UnitType": "Archer"}, {"UnitType": "Mage"}]}]})";

TEST_F(BattleTeachingTest, EachStepShowsItsOwnLineOrNoneWithTheMarkerOnItsCursorCell) {
    UseLevels({THREE_STEPS});
    Start();
    auto* tutorial = World().FindObjectOfType<TutorialController>();
    // One entry for each step, in order; the empty one stands for the step that has no Text.
    const char* lines[] = {"Tap a warrior: touching warriors join in", "",
                           "Mages in a pair: bigger groups hit harder"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const TutorialIteration* step = tutorial->CurrentIteration();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(TutorialLine(), line);
        // Comparing the line alone would let an empty panel pass, so the panel's presence is
        // checked separately.
        EXPECT_EQ(World().Find("TutorialHint") != nullptr, *line != '\0')
            << "an empty line shows no panel at all";
        const glm::ivec2 cursor = step->ActiveCells.at(static_cast<size_t>(step->CursorPosition));
        FieldCell* cell = PlayerCell(cursor.x, cursor.y);
        ASSERT_TRUE(tutorial->_arrowMarker->ActiveInHierarchy());
        const glm::vec3 marker = tutorial->_arrowMarker->transform().Position(),
                        point = cell->UnitPoint().Position();
        // Only the position on the ground is compared; the marker's height above the cell is left
        // free.
        EXPECT_NEAR(marker.x, point.x, 0.3f);
        EXPECT_NEAR(marker.z, point.z, 0.3f);
        TapCell(cell);
        ASSERT_TRUE(WaitForTurnEnd());
        harness->Step(1);
    }
    EXPECT_TRUE(tutorial->IsTutorialCompleted());
    EXPECT_EQ(TutorialLine(), "") << "no line once the guided steps are done";
    EXPECT_FALSE(tutorial->_arrowMarker->ActiveInHierarchy());
    // Three seconds let a running pulse fade, yet stay short of the six after which the idle hint
    // would add rings of its own.
    harness->StepSeconds(3.0);
    EXPECT_EQ(HintRings(), 0) << "the guided cells have stopped pulsing";
}

}  // namespace
