/*
 * Checks how a squad list is turned into text, stored and read back. The difference the tests
 * guard is between an empty squad, which is a valid list with no entries, and no squad at all,
 * which reads as nullopt. Missing members are forgiven, while wrong types, broken text or numbers
 * that don't fit reject the whole squad without a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/SquadDataStorage.h"
#include "game/TempDataFolder.h"

namespace {

// Unit types are stored as numbers, 1 for Warrior and 2 for Archer, so renumbering the enum would
// change the meaning of saved squads.
const std::vector<SquadData> SQUAD{{UnitType::Warrior, 3, 1}, {UnitType::Archer, 2, 0}};
const std::string SQUAD_TEXT =
    R"({"list":[{"UnitType":1,"Count":3,"Upgrade":1},{"UnitType":2,"Count":2,"Upgrade":0}]})";

}  // namespace

TEST(SquadDataStorageTest, WritesTheExactTextAndReadsItBack) {
    TempDataFolder data;
    EXPECT_EQ(SquadDataStorage::LoadData(), std::nullopt) << "fresh install: no squad";

    EXPECT_EQ(SquadDataStorage::SerializeSquad(SQUAD), SQUAD_TEXT);
    EXPECT_EQ(SquadDataStorage::SerializeSquad({}), R"({"list":[]})");
    SquadDataStorage::SaveData(SQUAD);
    // Restarting before the reads makes them come from disk and not from values held in memory.
    TempDataFolder::Restart();
    EXPECT_EQ(engine::Preferences::GetString("Squad"), SQUAD_TEXT);
    EXPECT_EQ(SquadDataStorage::LoadData(), SQUAD) << "same entries, same order";
}

TEST(SquadDataStorageTest, ReadingIsLenientAboutMissingMembersOnly) {
    // Missing members read as 0, member order and spacing do not matter, unknown ones are skipped.
    EXPECT_EQ(SquadDataStorage::DeserializeSquad(
                  R"({"list":[{"Count":4},{"Upgrade":2,"UnitType":3,"Extra":"x"}]})"),
              (std::vector<SquadData>{{UnitType::NoType, 4, 0}, {UnitType::Knight, 0, 2}}));
    // An empty list and an absent one both give an empty squad, not nullopt.
    EXPECT_EQ(SquadDataStorage::DeserializeSquad(" { \"list\" : [ ] } "), std::vector<SquadData>{});
    EXPECT_EQ(SquadDataStorage::DeserializeSquad("{}"), std::vector<SquadData>{});
}

TEST(SquadDataStorageTest, UnreadableTextReadsAsNoSquadWithoutALogLine) {
    // Covers text that isn't JSON, a root or list of the wrong type, members that are text,
    // fractions or beyond the range of int, a cut-off document, and brackets nested ten thousand
    // deep, which the reader has to refuse without failing itself.
    const std::vector<std::string> unreadable = {
        "",
        "not json",
        "null",
        "[]",
        R"({"list":5})",
        R"({"list":[3]})",
        R"({"list":[{"UnitType":"Warrior"}]})",
        R"({"list":[{"Count":1.5}]})",
        R"({"list":[{"Count":99999999999}]})",
        R"({"list":[{"UnitType":1})",
        "{\"list\":" + std::string(10000, '[') + std::string(10000, ']') + "}",
    };
    int lines = 0;
    // The sink refers to a local counter, so it is removed before the test ends.
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string&) { ++lines; });
    for (const std::string& text : unreadable) {
        // Cut to 40 characters so that the nested case doesn't flood a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(SquadDataStorage::DeserializeSquad(text), std::nullopt);
    }
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(lines, 0);
}
