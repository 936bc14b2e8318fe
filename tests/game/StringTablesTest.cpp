// The content check's faults of the string tables: each said with its file and key,
// all of them at once.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentReport.h"
#include "game/support/ContentCopy.h"

using nlohmann::json;

namespace {

// One way to break the shipped tables and the exact error lines it must cause, in the order they
// are printed.
struct TableCase {
    const char* title;
    std::function<void(const ContentCopy&)> breakIt;
    std::vector<std::string> lines;  // each after "<content>/strings/"
};

// GoogleTest finds this by the argument's namespace and prints the title for a failing case.
// Without it the struct would be shown as raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.title;
}

class StringTableFaultTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringTableFaultTest, TheCheckListsEveryFault) {
    const TableCase& c = GetParam();
    // Each case damages a copy of its own, so faults cannot leak from one case into the next.
    ContentCopy copy;
    c.breakIt(copy);
    std::ostringstream out, err;
    EXPECT_EQ(ContentReport::Check(copy.Dir(), out, err), 2);
    EXPECT_EQ(out.str(), "");
    // The whole error text is compared, so a missing line, an extra one or a different order fails
    // the case.
    std::string expected;
    for (const std::string& line : c.lines) expected += copy.Name("strings/" + line) + "\n";
    EXPECT_EQ(err.str(), expected);
}

// The code is the file's name without its ending, as in "pt-BR" for strings/pt-BR.json.
void EditTable(const ContentCopy& c, const std::string& code, const std::function<void(json&)>& change) {
    c.Edit("strings/" + code + ".json", change);
}

// Faults are listed by language in the game's order, es, pt-BR, de, fr, ru, tr, not by file name.
// In the NotJson case the broken text is 10 characters long, so the parser reports its end at
// column 11.
INSTANTIATE_TEST_SUITE_P(
    Faults, StringTableFaultTest,
    ::testing::Values(
        TableCase{"MissingKey",
                  [](const ContentCopy& c) { EditTable(c, "de", [](json& j) { j.erase("settings"); }); },
                  {"de.json: \"settings\": missing (English: \"SETTINGS\")"}},
        TableCase{
            "ExtraPlace",
            [](const ContentCopy& c) { EditTable(c, "ru", [](json& j) { j["level"] = "УРОВЕНЬ {0}"; }); },
            {"ru.json: \"level\": places {0} differ from English's none"}},
        TableCase{"LostPlace",
                  [](const ContentCopy& c) {
                      // English is the measure for the other tables, so one change here puts all
                      // six of them at fault. French then gets {1} alone, to show that a partial
                      // match is reported with the places it does have.
                      EditTable(c, "en", [](json& j) { j["level"] = "LEVEL {0} OF {1}"; });
                      EditTable(c, "fr", [](json& j) { j["level"] = "NIVEAU {1}"; });
                  },
                  // Every other language lacks both places; French one.
                  {"es.json: \"level\": places none differ from English's {0} {1}",
                   "pt-BR.json: \"level\": places none differ from English's {0} {1}",
                   "de.json: \"level\": places none differ from English's {0} {1}",
                   "fr.json: \"level\": places {1} differ from English's {0} {1}",
                   "ru.json: \"level\": places none differ from English's {0} {1}",
                   "tr.json: \"level\": places none differ from English's {0} {1}"}},
        TableCase{
            "UnknownLanguage",
            [](const ContentCopy& c) { c.Write("strings/english.json", "{}"); },
            {"english.json: unknown language \"english\" (the game knows en, es, pt-BR, de, fr, ru, tr)"}},
        TableCase{"KeyEnglishLacks",
                  [](const ContentCopy& c) { EditTable(c, "tr", [](json& j) { j["setings"] = "AYARLAR"; }); },
                  {"tr.json: \"setings\": no such key in English"}},
        TableCase{"EmptyAndNonTextValues",
                  [](const ContentCopy& c) {
                      // The values are broken in the order sound, on, but reported as on, sound:
                      // lines within a table follow the key order, not the order of the edits.
                      EditTable(c, "es", [](json& j) {
                          j["sound"] = "";
                          j["on"] = 1;
                      });
                  },
                  {"es.json: \"on\": expected a text", "es.json: \"sound\": the text is empty"}},
        TableCase{"ShippedLanguageWithoutATable",
                  [](const ContentCopy& c) { c.Remove("strings/pt-BR.json"); },
                  {"pt-BR.json: missing: the game ships this language"}},
        TableCase{"NotJson",
                  [](const ContentCopy& c) { c.Write("strings/de.json", "{\"level\": "); },
                  {"de.json: not valid JSON: parse error at line 1, column 11: syntax error while parsing "
                   "value - unexpected end of input; "
                   "expected '[', '{', or a literal"}},
        TableCase{"SeveralTablesAtOnce",
                  [](const ContentCopy& c) {
                      // The same key is lost from two tables and both are reported, so the check
                      // must not stop at the first faulty file.
                      EditTable(c, "de", [](json& j) { j.erase("squad"); });
                      EditTable(c, "fr", [](json& j) { j.erase("squad"); });
                  },
                  {"de.json: \"squad\": missing (English: \"SQUAD\")",
                   "fr.json: \"squad\": missing (English: \"SQUAD\")"}}));

}  // namespace
