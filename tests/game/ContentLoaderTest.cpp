/*
 * Runs the content check on the shipped folder and on altered copies of it, and compares the
 * status and printed text with what is expected. The fault and bound tables both go through Check:
 * a row alters a fresh ContentCopy, and the error must name the file by its path in that copy.
 * Later tests call ContentLoader::Load directly and look at the levels, units and templates it
 * returns. The tests share no state, so their order does not matter. Many expectations repeat
 * figures of the shipped data, such as 40 levels or 12 upgrade entries, and must change together
 * with it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentReport.h"
#include "engine/World.h"
#include "game/support/ContentCopy.h"

using nlohmann::json;

namespace {

// What one run of the check leaves behind. The tests expect status 0 with an empty err for good
// content, and status 2 with an empty out for a fault.
struct CheckResult {
    int status;
    std::string out;
    std::string err;
};

// Hands string streams to ContentReport::Check in place of the console, so that a test can compare
// the whole text, line ends included.
CheckResult Check(const std::string& dir) {
    std::ostringstream out, err;
    const int status = ContentReport::Check(dir, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

// The summary line is compared word for word, so adding a level, a unit kind or an enemy template
// to the shipped content means updating the counts here.
TEST(ContentLoaderTest, ShippedContentPassesTheCheck) {
    const CheckResult result = Check(SHIPPED_CONTENT.generic_string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "content OK: 40 levels, 4 unit kinds, 26 enemy templates\n");
    EXPECT_EQ(result.err, "");
}

// Each fault gives its own message, naming the file and the field.
struct BrokenCase {
    // Also becomes the last part of the test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* title;
    std::function<void(const ContentCopy&)> breakIt;
    // The file the message blames, which need not be the one that was altered: a removed level is
    // reported against the AllLevelsSettings.json that lists it.
    std::string file;  // relative to the content folder
    std::string rest;  // the message after "<file>: "
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.title;
}

// Holds nothing itself: the case comes from GetParam and the altered folder lives in the test
// body, so no case sees another's damage.
class ContentFaultTest : public ::testing::TestWithParam<BrokenCase> {};

// The comparison covers the whole error text, so a case passes only if its fault yields exactly
// one line. An alteration that causes a second complaint, or is caught earlier by another rule,
// fails here.
TEST_P(ContentFaultTest, FailsWithItsOwnMessage) {
    const BrokenCase& c = GetParam();
    ContentCopy copy;
    c.breakIt(copy);
    const CheckResult result = Check(copy.Dir());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, copy.Name(c.file) + ": " + c.rest + "\n");
}

// A case should break one rule and leave the rest of the file valid; otherwise the message may
// come from a different check than the one its title names.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        BrokenCase{"MissingFile", [](const ContentCopy& c) { c.Remove("levels/level_03.json"); },
                   "AllLevelsSettings.json",
                   "Levels[3]: names the file \"levels/level_03.json\", which does not exist"},
        BrokenCase{"NulInAListedName",
                   [](const ContentCopy& c) {
                       c.Edit("AllLevelsSettings.json",
                              [](json& j) { j["Levels"][1] = std::string("levels/a\0b.json", 15); });
                   },
                   "AllLevelsSettings.json",
                   "Levels[1]: file name \"levels/a\\u0000b.json\" holds a control character"},
        BrokenCase{"LinkOutOfTheFolder",
                   [](const ContentCopy& c) {
                       // To the shipped file: a good level, but outside the folder checked.
                       c.Remove("levels/level_03.json");
                       // The file has to be removed first, because create_symlink throws when the
                       // name is already taken.
                       std::filesystem::create_symlink(SHIPPED_CONTENT / "levels" / "level_03.json",
                                                       c.Name("levels/level_03.json"));
                   },
                   "levels/level_03.json", "is a link out of the content folder"},
        BrokenCase{"FolderLinkedOutOfTheFolder",
                   [](const ContentCopy& c) {
                       // The files are good and inside the folder by name; their folder is not.
                       std::filesystem::remove_all(c.Name("units"));
                       // Here the link is the folder, not the file, so looking only at the last
                       // part of units/warrior.json would not notice it.
                       std::filesystem::create_directory_symlink(SHIPPED_CONTENT / "units", c.Name("units"));
                   },
                   "units/warrior.json", "is a link out of the content folder"},
        BrokenCase{"WrongType",
                   [](const ContentCopy& c) {
                       // The string is refused by its type; no attempt to read a number from it is
                       // expected.
                       c.Edit("levels/level_02.json", [](json& j) { j["TrophyCount"] = "one"; });
                   },
                   "levels/level_02.json", "TrophyCount: expected an integer, found a string"},
        BrokenCase{"UnknownTemplate",
                   [](const ContentCopy& c) {
                       // The path in the message follows the nesting with zero-based indexes:
                       // second stage, third row, first cell.
                       c.Edit("levels/level_03.json",
                              [](json& j) { j["Stages"][1]["Formation"][2][0] = "Ogre"; });
                   },
                   "levels/level_03.json", "Stages[1].Formation[2][0]: unknown enemy template \"Ogre\""},
        BrokenCase{"FormationLongerThanTheField",
                   [](const ContentCopy& c) {
                       // The added row is itself 3 wide, so only the number of rows, 3 + 1 = 4, is
                       // at fault.
                       c.Edit("levels/level_01.json", [](json& j) {
                           j["Stages"][0]["Formation"].push_back(json::array({"Goblin", nullptr, "Goblin"}));
                       });
                   },
                   "levels/level_01.json", "Stages[0].Formation: the formation has 4 rows, the field has 3"},
        BrokenCase{"FlatListLongerThanTheField",
                   [](const ContentCopy& c) {
                       // EnemyUnits gives the enemies as one flat list instead of rows. Formation
                       // is erased so that the stage has only the flat list, and 10 entries are
                       // one more than the 3 x 3 = 9 cells.
                       c.Edit("levels/level_01.json", [](json& j) {
                           auto& stage = j["Stages"][0];
                           stage.erase("Formation");
                           stage["EnemyUnits"] = json(std::vector<std::string>(10, "Goblin"));
                       });
                   },
                   "levels/level_01.json",
                   "Stages[0].EnemyUnits: the formation has 10 entries, the field has 9 cells"},
        BrokenCase{"RowWiderThanTheField",
                   [](const ContentCopy& c) {
                       // The number of rows stays right; the second row grows from 3 entries to 4.
                       c.Edit("levels/level_01.json",
                              [](json& j) { j["Stages"][0]["Formation"][1].push_back("Goblin"); });
                   },
                   "levels/level_01.json",
                   "Stages[0].Formation[1]: the row has 4 entries, the field is 3 wide"},
        BrokenCase{"TutorialCellOutsideTheField",
                   [](const ContentCopy& c) {
                       // Cells count from 0, so 2 is the last valid coordinate on a 3 x 3 field
                       // and 3 is the first one outside.
                       c.Edit("levels/level_00.json", [](json& j) {
                           j["Stages"][0]["TutorialIterations"][1]["ActiveCells"][2] = json::array({3, 0});
                       });
                   },
                   "levels/level_00.json",
                   "Stages[0].TutorialIterations[1].ActiveCells[2]: cell (3, 0) is outside the 3 x 3 field"},
        BrokenCase{"CursorPastTheCells",
                   [](const ContentCopy& c) {
                       // The cursor is an index into the step's own ActiveCells. This step has two
                       // cells, so 0 and 1 are valid and 2 is one past the end.
                       c.Edit("levels/level_00.json",
                              [](json& j) { j["Stages"][0]["TutorialIterations"][2]["CursorPosition"] = 2; });
                   },
                   "levels/level_00.json",
                   "Stages[0].TutorialIterations[2].CursorPosition: value 2 must be between 0 and 1"},
        BrokenCase{"TutorialLineNamesNoText",
                   [](const ContentCopy& c) {
                       // Text holds a key of the string tables, not the words to show, so a plain
                       // sentence is refused.
                       c.Edit("levels/level_00.json", [](json& j) {
                           j["Stages"][0]["TutorialIterations"][0]["Text"] = "Tap a warrior";
                       });
                   },
                   "levels/level_00.json",
                   "Stages[0].TutorialIterations[0].Text: no text of the string tables has the key "
                   "\"Tap a warrior\""},
        BrokenCase{
            "TutorialOnALaterStage",
            [](const ContentCopy& c) {
                // The step itself is valid, with one cell and a cursor at 0, so only its place on
                // the second stage is wrong. The lists are spelled json::array because nlohmann
                // turns braces made up of string-first pairs into an object.
                c.Edit("levels/level_02.json", [](json& j) {
                    j["Stages"][1]["TutorialIterations"] = json::array(
                        {{{"ActiveCells", json::array({json::array({0, 0})})}, {"CursorPosition", 0}}});
                });
            },
            "levels/level_02.json", "Stages[1]: only the first stage of a level can be a tutorial stage"},
        BrokenCase{"EmptyEnemyPool",
                   [](const ContentCopy& c) {
                       c.Edit("MainConfig.json", [](json& j) { j["EnemyUnitList"] = json::array(); });
                   },
                   "MainConfig.json", "EnemyUnitList: generated levels need at least one enemy template"},
        BrokenCase{"UnitWithoutLevels",
                   [](const ContentCopy& c) {
                       // All three tables are emptied together; emptying one alone would leave
                       // tables of different lengths, which is a separate fault.
                       c.Edit("units/knight.json", [](json& j) {
                           j["DamageByLevel"] = j["HealthByLevel"] = j["UpgradePrice"] = json::array();
                       });
                   },
                   "units/knight.json", "DamageByLevel: a kind needs at least one level"},
        BrokenCase{"UnitTablesOfDifferentLengths",
                   [](const ContentCopy& c) {
                       // Removing one price leaves 11 against 12 damage entries. The table that
                       // differs is blamed, and DamageByLevel is the measure.
                       c.Edit("units/mage.json", [](json& j) { j["UpgradePrice"].erase(0); });
                   },
                   "units/mage.json", "UpgradePrice: has 11 entries, DamageByLevel has 12"},
        BrokenCase{"MisspeltField",
                   [](const ContentCopy& c) {
                       // The assignment adds a new key beside the real ones. Refusing unknown keys
                       // is what turns a typing slip into an error instead of a silently missing
                       // setting.
                       c.Edit("levels/level_04.json", [](json& j) { j["Stages"][2]["HasWal"] = true; });
                   },
                   "levels/level_04.json", "Stages[2].HasWal: unknown field"},
        BrokenCase{"StartingUpgradePastTheTable",
                   [](const ContentCopy& c) {
                       // Upgrade is a zero-based index into the kind's tables: with 12 entries the
                       // last valid value is 11.
                       c.Edit("StartedSquadSettings.json", [](json& j) { j["Squads"][1]["Upgrade"] = 12; });
                   },
                   "StartedSquadSettings.json", "Squads[1].Upgrade: value 12 must be between 0 and 11"},
        BrokenCase{"TrophyOfAnEnemyKind",
                   [](const ContentCopy& c) {
                       // Cannon is a known kind, so the name is accepted and the refusal comes
                       // from the rule that a trophy must be a soldier.
                       c.Edit("levels/level_05.json", [](json& j) { j["TrophyUnit"] = "Cannon"; });
                   },
                   "levels/level_05.json", "TrophyUnit: kind Cannon is not a soldier kind"},
        BrokenCase{
            "NotJson",
            [](const ContentCopy& c) { c.Write("ComboSettings.json", "{\"DamagePercent\": [0, 0,"); },
            "ComboSettings.json",
            "DamagePercent[2]: not valid JSON: parse error at line 1, column 25: syntax error while parsing "
            "value - unexpected end of input; expected '[', '{', or a literal"},
        // A list and an object inside the list each count as one entry of it.
        BrokenCase{
            "NotJsonAfterNestedEntries",
            [](const ContentCopy& c) {
                // The entries [0], {"a": 0} and 0 take indexes 0 to 2, so the missing value is
                // number 3. The text is 36 characters long, which puts its end at column 37.
                c.Write("ComboSettings.json", "{\"DamagePercent\": [[0], {\"a\": 0}, 0,");
            },
            "ComboSettings.json",
            "DamagePercent[3]: not valid JSON: parse error at line 1, column 37: syntax error while parsing "
            "value - unexpected end of input; expected '[', '{', or a literal"},
        // Numbers no reader can hold, and sizes no battle could be played with.
        BrokenCase{
            "NumberBeyondADouble",
            [](const ContentCopy& c) {
                // Written as raw text because a json value cannot carry 1e400: a double ends near
                // 1.8e308.
                c.Write("MainConfig.json", R"({"InitialMoney": 1e400, "EnemyUnitList": ["Marksman"]})");
            },
            "MainConfig.json",
            "InitialMoney: a number beyond the range the game reads (number overflow parsing '1e400')"},
        BrokenCase{
            "IntegerPastTwoToTheSixtyThird",
            [](const ContentCopy& c) {
                // This is 2^64 - 1, which nlohmann keeps as an unsigned number. Read as a signed
                // 64-bit one it would become -1 and be reported as a negative value instead.
                c.Edit("MainConfig.json", [](json& j) { j["InitialMoney"] = 18446744073709551615ull; });
            },
            "MainConfig.json", "InitialMoney: integer 18446744073709551615 is out of the 32-bit range"},
        BrokenCase{"FractionPastAFloat",
                   [](const ContentCopy& c) {
                       // 1e300 fits a double but not a float, which ends near 3.4e38, so the
                       // parser takes it and the range check has to refuse it.
                       c.Edit("enemies.json",
                              [](json& j) { j["Templates"][5]["_distanceMultiplayer"] = 1e300; });
                   },
                   "enemies.json", "Templates[5]._distanceMultiplayer: number 1e+300 is out of range"},
        BrokenCase{"ShotsPastTheLimit",
                   [](const ContentCopy& c) {
                       // The largest 32-bit integer passes the integer range check, so it is the
                       // limit of 100 shots that refuses it.
                       c.Edit("enemies.json", [](json& j) { j["Templates"][5]["_shotsCount"] = 2147483647; });
                   },
                   "enemies.json", "Templates[5]._shotsCount: value 2147483647 must be between 1 and 100"},
        BrokenCase{"TooManyStages",
                   [](const ContentCopy& c) {
                       // Copies of a valid stage are appended to the single one the level has, 1 +
                       // 100 = 101, so nothing but the length is wrong.
                       c.Edit("levels/level_01.json", [](json& j) {
                           for (int i = 0; i < 100; ++i) j["Stages"].push_back(j["Stages"][0]);
                       });
                   },
                   "levels/level_01.json",
                   "Stages: the list has 101 entries, more than the 100 the game takes"},
        BrokenCase{"StepWithMoreCellsThanTheField",
                   [](const ContentCopy& c) {
                       // Every entry is a valid cell, so the list's length is the only thing to
                       // refuse; the limit of 9 is the number of cells on the 3 x 3 field.
                       c.Edit("levels/level_00.json", [](json& j) {
                           auto& cells = j["Stages"][0]["TutorialIterations"][0]["ActiveCells"];
                           cells = json::array();
                           for (int i = 0; i < 20000; ++i) cells.push_back(json::array({0, 0}));
                       });
                   },
                   "levels/level_00.json",
                   "Stages[0].TutorialIterations[0].ActiveCells: the list has 20000 entries, more than the 9 "
                   "the game takes"},
        BrokenCase{
            "StartingCountPastTheLimit",
            [](const ContentCopy& c) {
                c.Edit("StartedSquadSettings.json", [](json& j) { j["Squads"][0]["Count"] = 2147483647; });
            },
            "StartedSquadSettings.json", "Squads[0].Count: value 2147483647 must be between 1 and 10000"},
        BrokenCase{"AFolderInAFilesPlace",
                   [](const ContentCopy& c) {
                       // The name still exists, so this must give a different message from a
                       // missing file.
                       c.Remove("levels/level_03.json");
                       std::filesystem::create_directory(c.Name("levels/level_03.json"));
                   },
                   "levels/level_03.json", "is not a file"},
        BrokenCase{"APipeInAFilesPlace",
                   [](const ContentCopy& c) {
                       // Opened without waiting for a writer that never comes.
                       c.Remove("levels/level_03.json");
                       // A failed ASSERT returns from this lambda only; the test body would still
                       // go on to run the check.
                       ASSERT_EQ(::mkfifo(c.Name("levels/level_03.json").c_str(), 0644), 0);
                   },
                   "levels/level_03.json", "is not a file"},
        BrokenCase{
            "NulAfterTheValue",
            [](const ContentCopy& c) { c.Write("ComboSettings.json", std::string("{}\0{\"x\": 1}", 11)); },
            "ComboSettings.json", "not valid JSON: a NUL byte at offset 2"},
        BrokenCase{"NestedTooDeep",
                   [](const ContentCopy& c) {
                       // All 40 brackets are closed, so the text is valid JSON and only its depth
                       // can be refused.
                       c.Write("ComboSettings.json",
                               "{\"DamagePercent\": " + std::string(40, '[') + std::string(40, ']') + "}");
                   },
                   "ComboSettings.json",
                   "DamagePercent" +
                       [] {
                           // The list of DamagePercent is level 1 and each "[0]" goes one deeper,
                           // so 32 of them name the list at level 33, the first one past the
                           // limit.
                           std::string p;
                           for (int i = 0; i < 32; ++i) p += "[0]";
                           return p;
                       }() +
                       ": the document nests more than 32 levels deep"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.title); });

// Every bound the loader keeps: the value at it loads, the one past it is refused with
// its own message (after "<file>: ").
struct BoundCase {
    // Goes into the trace together with the value, so a failure tells which row and which number
    // it belongs to.
    const char* what;
    std::string file;
    // Puts the value into the parsed file. What it means is up to the row: a plain number, the
    // length of a list, or both sides of the field.
    std::function<void(json&, long long)> set;
    std::vector<long long> accepted;
    // Pairs of a value and its message. Values on either side of a range, or refused by different
    // rules, can have different messages.
    std::vector<std::pair<long long, std::string>> refused;
};

// Starts from json::array() so that a count of 0 gives an empty list; a default json would be
// null. The list is complete before the caller assigns it, so an entry may come from the very list
// being replaced.
json Repeated(const json& entry, long long count) {
    json list = json::array();
    for (long long i = 0; i < count; ++i) list.push_back(entry);
    return list;
}

// Accepted values must pass the whole check, not just the one rule, so each has to agree with the
// rest of the shipped content.
TEST(ContentLoaderTest, EachBoundLoadsAtItsEdgeAndRefusesPastIt) {
    // Held as long long so that big + 1 is 2147483648 and does not overflow.
    const long long big = 2147483647LL;
    // Messages repeat the limits as literal numbers, so changing a limit in the loader means
    // changing its row here. The upper end of the starting upgrade is covered by the
    // StartingUpgradePastTheTable fault, which tries 12.
    const BoundCase cases[] = {
        {"a ballista's shots",
         "enemies.json",
         [](json& j, long long v) { j["Templates"][5]["_shotsCount"] = v; },
         {1, 100},
         {{0, "Templates[5]._shotsCount: value 0 must be between 1 and 100"},
          {101, "Templates[5]._shotsCount: value 101 must be between 1 and 100"}}},
        {"a ballista's distance",
         "enemies.json",
         [](json& j, long long v) { j["Templates"][5]["_distanceMultiplayer"] = v; },
         {1, 1000},
         {{0, "Templates[5]._distanceMultiplayer: must be positive and at most 1000"},
          {1001, "Templates[5]._distanceMultiplayer: must be positive and at most 1000"}}},
        {"a starting count",
         "StartedSquadSettings.json",
         [](json& j, long long v) { j["Squads"][0]["Count"] = v; },
         {1, 10000},
         {{0, "Squads[0].Count: value 0 must be between 1 and 10000"},
          {10001, "Squads[0].Count: value 10001 must be between 1 and 10000"}}},
        {"a starting upgrade",
         "StartedSquadSettings.json",
         [](json& j, long long v) { j["Squads"][1]["Upgrade"] = v; },
         {0, 5},
         {{-1, "Squads[1].Upgrade: value -1 must be between 0 and 11"}}},
        {"a trophy's count",
         "levels/level_05.json",
         [](json& j, long long v) { j["TrophyCount"] = v; },
         {1, 10000},
         {{0, "TrophyUnit: a trophy kind with a TrophyCount of 0"},
          {-1, "TrophyCount: value -1 must be between 0 and 10000"},
          {10001, "TrophyCount: value 10001 must be between 0 and 10000"}}},
        {"the starting money, up to the 32-bit range",
         "MainConfig.json",
         [](json& j, long long v) { j["InitialMoney"] = v; },
         {0, big},
         {{-1, "InitialMoney: value -1 must be at least 0"},
          {big + 1, "InitialMoney: integer 2147483648 is out of the 32-bit range"}}},
        {"a level's health and damage",
         "units/knight.json",
         [](json& j, long long v) {
             // Damage may be 0 but health must be at least 1, so the value 1 puts both at their
             // lowest, 0 and 1. At 0 both are out of range, and the damage is the one reported.
             j["DamageByLevel"][0] = v - 1;
             j["HealthByLevel"][0] = v;
         },
         {1, big},
         {{0, "DamageByLevel[0]: value -1 must be at least 0"}}},
        {"a level's health",
         "units/knight.json",
         [](json& j, long long v) { j["HealthByLevel"][0] = v; },
         {1},
         {{0, "HealthByLevel[0]: value 0 must be at least 1"}}},
        {"the levels of a kind",
         "units/knight.json",
         [](json& j, long long v) {
             // The three tables must have equal lengths, so they grow together. At 1001 all are
             // too long and DamageByLevel is the one named.
             j["DamageByLevel"] = Repeated(10, v);
             j["HealthByLevel"] = Repeated(40, v);
             j["UpgradePrice"] = Repeated(100, v);
         },
         {6, 1000},
         {{1001, "DamageByLevel: the list has 1001 entries, more than the 1000 the game takes"}}},
        {"the combo table",
         "ComboSettings.json",
         [](json& j, long long v) { j["DamagePercent"] = Repeated(10, v); },
         {1, 1000},
         {{1001, "DamagePercent: the list has 1001 entries, more than the 1000 the game takes"}}},
        {"a level's stages",
         "levels/level_01.json",
         [](json& j, long long v) { j["Stages"] = Repeated(j["Stages"][0], v); },
         {1, 100},
         {{0, "Stages: a level needs at least one stage"},
          {101, "Stages: the list has 101 entries, more than the 100 the game takes"}}},
        {"a tutorial step's cells",
         "levels/level_00.json",
         [](json& j, long long v) {
             // Walks the field row by row: 0 gives (0, 0), 4 gives (1, 1), 8 gives (2, 2), and 9
             // wraps back to (0, 0). Every cell is therefore inside the field, and the tenth
             // breaks only the count.
             json cells = json::array();
             for (long long i = 0; i < v; ++i) cells.push_back(json::array({i % 3, (i / 3) % 3}));
             j["Stages"][0]["TutorialIterations"][0]["ActiveCells"] = cells;
         },
         {1, 9},
         {{0, "Stages[0].TutorialIterations[0].ActiveCells: a step needs at least one cell to tap"},
          {10,
           "Stages[0].TutorialIterations[0].ActiveCells: the list has 10 entries, more than the 9 the game "
           "takes"}}},
        {"a step's cursor",
         "levels/level_00.json",
         [](json& j, long long v) { j["Stages"][0]["TutorialIterations"][0]["CursorPosition"] = v; },
         {0, 2},
         {{-1, "Stages[0].TutorialIterations[0].CursorPosition: value -1 must be between 0 and 2"},
          {3, "Stages[0].TutorialIterations[0].CursorPosition: value 3 must be between 0 and 2"}}},
        {"the field's size",
         "levels/level_01.json",
         [](json& j, long long v) {
             // Both sides get the same value. Size 4 is seen to load in the shipped content, which
             // has fields of 3 and of 4.
             j["FieldSize"] = json::array({v, v});
         },
         {3},
         {{2, "FieldSize: field size 2 x 2 is not supported (3 x 3 or 4 x 4)"},
          {5, "FieldSize: field size 5 x 5 is not supported (3 x 3 or 4 x 4)"}}},
    };
    for (const BoundCase& c : cases) {
        for (long long value : c.accepted) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(value));
            ContentCopy copy;
            // The copy is made anew for each value, so an edit never builds on the one before it.
            copy.Edit(c.file, [&](json& j) { c.set(j, value); });
            const CheckResult result = Check(copy.Dir());
            EXPECT_EQ(result.status, 0) << result.err;
        }
        for (const auto& [value, message] : c.refused) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(value));
            ContentCopy copy;
            copy.Edit(c.file, [&](json& j) { c.set(j, value); });
            const CheckResult result = Check(copy.Dir());
            EXPECT_EQ(result.status, 2);
            // Compares the full text, so a refusal for some other reason does not count.
            EXPECT_EQ(result.err, copy.Name(c.file) + ": " + message + "\n");
        }
    }
}

TEST(ContentLoaderTest, AFileAtTheSizeCapLoadsAndOneByteMoreIsRefused) {
    const size_t cap = ContentLoader::Limits::FILE_BYTES;
    for (size_t size : {cap, cap + 1}) {
        SCOPED_TRACE(size);
        ContentCopy copy;
        std::string text = R"({"InitialMoney": 150, "EnemyUnitList": ["Marksman"]})";
        // Spaces after the value are legal JSON, so the padding changes the size and nothing else.
        // The subtraction is unsigned and relies on the cap being larger than the text.
        text += std::string(size - text.size(), ' ');
        copy.Write("MainConfig.json", text);
        const CheckResult result = Check(copy.Dir());
        if (size == cap) {
            EXPECT_EQ(result.status, 0) << result.err;
        } else {
            // The message gives the actual size, here cap + 1, as well as the cap.
            EXPECT_EQ(result.err, copy.Name("MainConfig.json") + ": the file has " + std::to_string(size) +
                                      " bytes, more than the " + std::to_string(cap) + " the game reads\n");
        }
    }
}

TEST(ContentLoaderTest, NestingUpToTheLimitLoadsAndOneLevelMoreIsRefused) {
    // Depth counts below the document's own object: the combo table's list is one deep, and
    // the lists inside its first entry go on from there (a list is no percent, so the file
    // fails either way; only past the limit for its depth).
    const size_t limit = ContentLoader::Limits::NESTING;
    for (size_t depth : {limit, limit + 1}) {
        SCOPED_TRACE(depth);
        ContentCopy copy;
        const size_t lists = depth;
        copy.Write("ComboSettings.json",
                   "{\"DamagePercent\": " + std::string(lists, '[') + std::string(lists, ']') + "}");
        const CheckResult result = Check(copy.Dir());
        // Both faults name DamagePercent, so at the limit this shows only that the file was
        // refused at that field; the next check tells the two reasons apart.
        EXPECT_NE(result.err.find(depth == limit ? "DamagePercent" : "nests more than"), std::string::npos)
            << result.err;
        // The left side is true when the depth message is absent. At the limit both sides are
        // true, and one level deeper both are false.
        EXPECT_EQ(result.err.find("nests more than") == std::string::npos, depth == limit) << result.err;
    }
}

TEST(ContentLoaderTest, LinksThatStayInTheFolderAreFollowed) {
    ContentCopy copy;
    // A level file linked to another level, and the units' folder linked to a copy of it.
    copy.Remove("levels/level_03.json");
    // A relative target is resolved from the link's own folder, so this points to
    // levels/level_04.json inside the copy.
    std::filesystem::create_symlink("level_04.json", copy.Name("levels/level_03.json"));
    // Renaming frees the name "units" for the link while the real files stay in the copy under
    // "soldiers".
    std::filesystem::rename(copy.Name("units"), copy.Name("soldiers"));
    std::filesystem::create_directory_symlink("soldiers", copy.Name("units"));
    const CheckResult result = Check(copy.Dir());
    EXPECT_EQ(result.status, 0) << result.err;
    const GameContent content = ContentLoader::Load(copy.Dir());
    // Slot 3 now reads level 4's file through the link, so the two must have the same number of
    // stages.
    EXPECT_EQ(content.AllLevels.Levels[3]->StageCount(), content.AllLevels.Levels[4]->StageCount());
    EXPECT_EQ(content.AllUnits.Units.size(), 4u);
}

// Loading without a factory still gives templates that are set and carry their names, which is
// enough for checking content. Only Instantiate throws.
TEST(ContentLoaderTest, TemplatesWithoutAFactoryRefuseToBeMade) {
    const GameContent content = ContentLoader::Load(SHIPPED_CONTENT.generic_string());
    const auto tpl = content.FindEnemyTemplate("Cannon");
    ASSERT_TRUE(tpl.IsSet());
    EXPECT_EQ(tpl.Name(), "Cannon");
    engine::World world;
    try {
        tpl.Instantiate();
        // Reached only if Instantiate returns, which would otherwise let the test pass without an
        // exception.
        FAIL() << "a placeholder template was instantiated";
    } catch (const std::logic_error& e) {
        // The error must quote the template's name, so that whoever meets it knows which one had
        // no factory.
        EXPECT_NE(std::string(e.what()).find("\"Cannon\""), std::string::npos) << e.what();
    }
}

TEST(ContentLoaderTest, FactoryReceivesEveryEnemyTemplate) {
    // A set, so a template passed twice counts once; the sizes match only if as many different
    // names arrived as there are templates.
    std::set<std::string> seen;
    const GameContent content =
        ContentLoader::Load(SHIPPED_CONTENT.generic_string(), [&](const EnemyTemplateData& data) {
            seen.insert(data.Name);
            // The prefix marks templates that came from this factory. The inner function would
            // build the unit, but nothing here instantiates one.
            return engine::Template<EnemyUnit>("made:" + data.Name,
                                               [](engine::GameObject&) -> EnemyUnit* { return nullptr; });
        });
    EXPECT_EQ(seen.size(), content.EnemyTemplates.size());
    // Formations refer to the factory's templates.
    const Stage& first = content.AllLevels.Levels[1]->Stages()[0];
    bool anyMade = false;
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    for (const auto& tpl : first.EnemyUnits) anyMade = anyMade || tpl.Name().rfind("made:", 0) == 0;
    EXPECT_TRUE(anyMade);
}

TEST(ContentLoaderTest, ShippedContentMakesAGame) {
    const GameContent content = ContentLoader::Load(SHIPPED_CONTENT.generic_string());
    const auto& levels = content.AllLevels.Levels;
    // ASSERT rather than EXPECT, because the lines below index the first level and call back().
    ASSERT_GE(levels.size(), 40u);
    EXPECT_TRUE(levels[0]->Stages()[0].IsTutorial());
    // The tutorial belongs to level 0 alone; no later level may open with one.
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_FALSE(levels[i]->Stages()[0].IsTutorial()) << i;

    std::set<int> sizes, stageCounts;
    std::set<UnitType> kinds;
    std::set<std::string> used = {"Wall"};  // the segment of every wall row
    std::set<size_t> trophyDecades;
    bool anyWall = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSettings* level = levels[i];
        sizes.insert(level->FieldSize.x);
        stageCounts.insert(level->StageCount());
        // Integer division groups the levels by ten: indexes 0 to 9 give 0, and 39 gives 3.
        if (level->TrophyUnit) trophyDecades.insert(i / 10);
        for (const Stage& stage : level->Stages()) {
            anyWall = anyWall || stage.HasWall;
            for (const auto& tpl : stage.EnemyUnits)
                if (tpl.IsSet()) {
                    // The lookup goes by template name. It works because this load uses no
                    // factory, so the templates keep the names of the content.
                    kinds.insert(content.FindEnemyData(tpl.Name())->Kind);
                    used.insert(tpl.Name());
                }
        }
    }
    // Every enemy template takes the field somewhere in the campaign or past it, and
    // every ten levels award soldiers, up to the last.
    for (const auto& tpl : content.Config.EnemyUnitList())
        if (tpl.IsSet()) used.insert(tpl.Name());
    // A template counts as used if it stands in a stage or in the pool for generated levels. One
    // that is in neither fails here under its own name.
    for (const auto& data : content.EnemyTemplates) EXPECT_TRUE(used.count(data.Name)) << data.Name;
    // Rounds up, so a last group of fewer than ten levels needs a trophy too: 40 levels give 49 /
    // 10 = 4, and 41 would give 5.
    EXPECT_EQ(trophyDecades.size(), (levels.size() + 9) / 10);
    EXPECT_TRUE(levels.back()->TrophyUnit);
    EXPECT_EQ(sizes, (std::set<int>{3, 4}));
    EXPECT_EQ(stageCounts, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(anyWall);
    // An exact match: a kind that vanishes from the levels fails, and so does a new one until it
    // is listed here.
    EXPECT_EQ(kinds, (std::set<UnitType>{UnitType::NoType, UnitType::Archer, UnitType::Ballista,
                                         UnitType::Cannon, UnitType::Mage, UnitType::Wall, UnitType::Chest}));

    ASSERT_EQ(content.AllUnits.Units.size(), 4u);
    for (const UnitSettings* unit : content.AllUnits.Units) {
        EXPECT_GE(unit->UpgradePrice.size(), 5u) << unit->Name;
        // Starts at 2, so the first comparison is entry 2 against entry 1; entry 0 takes no part.
        // From entry 1 on, each price must be strictly higher than the one before.
        for (size_t n = 2; n < unit->UpgradePrice.size(); ++n)
            EXPECT_GT(unit->UpgradePrice[n], unit->UpgradePrice[n - 1]) << unit->Name;
    }
    std::set<UnitType> starting;
    for (const SquadData& entry : content.StartedSquad.Squads) starting.insert(entry.UnitType);
    // Counts different kinds, not entries, so the starting squads must cover four kinds between
    // them.
    EXPECT_EQ(starting.size(), 4u);
}
