/*
 * Checks that names in the content files lead to something that can be drawn. The parameterized
 * cases each spoil one name in a fresh copy of the content, run the game's content check command
 * on that copy and compare the exit status and the whole output. A further test makes permitted
 * edits and expects status 0. The last one runs no command: it asks the model library and the icon
 * tables directly whether the names they and the unit kinds list can be found.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "game/support/ContentCopy.h"
#include "look/Icons.h"
#include "look/ModelLibrary.h"
#include "units/UnitType.h"

namespace {

// A status of -1 means the command could not be started or did not exit normally.
struct CheckRun {
    int status;
    std::string output;  // standard output and error together
};

// The real command a content author runs.
CheckRun ContentCheck(const std::string& dir) {
    // Both streams share one pipe, so a test sees a message whichever stream it was written to.
    // The quotes keep a folder name with spaces in one piece.
    const std::string command = std::string(KROVELA_BINARY) + " content check '" + dir + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 512> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose waits for the command to end, so it comes after the loop has read to the end of the
    // output; closing earlier could cut the command off while it still writes.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// One spoiled name: breakIt edits the copy, and file with rest makes up the one message the check
// must print.
struct MisspeltCase {
    const char* title;
    std::function<void(const ContentCopy&)> breakIt;
    std::string file;
    std::string rest;  // the message after "<file>: "
};

// GoogleTest finds this by its name and the argument's type, and shows the title in reports
// instead of the raw bytes of the struct.
void PrintTo(const MisspeltCase& c, std::ostream* os) {
    *os << c.title;
}

class ContentNamesTest : public ::testing::TestWithParam<MisspeltCase> {};

}  // namespace

TEST_P(ContentNamesTest, ContentCheckRejectsANameNothingCanDraw) {
    const MisspeltCase& c = GetParam();
    ContentCopy copy;
    c.breakIt(copy);
    const CheckRun run = ContentCheck(copy.Dir());
    EXPECT_EQ(run.status, 2) << run.output;
    // Equality over the full output also fails on a second message, so each case must break
    // exactly one thing.
    EXPECT_EQ(run.output, copy.Name(c.file) + ": " + c.rest + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Misspelt, ContentNamesTest,
    ::testing::Values(MisspeltCase{"EnemyModel",
                                   [](const ContentCopy& c) {
                                       // The message names the place by index, so this edit and
                                       // the expected text must change together if the templates
                                       // are reordered.
                                       c.Edit("enemies.json", [](nlohmann::json& j) {
                                           j["Templates"][7]["Model"] = "canon";
                                       });
                                   },
                                   "enemies.json", "Templates[7].Model: unknown model \"canon\""},
                      MisspeltCase{"UnitIcon",
                                   [](const ContentCopy& c) {
                                       c.Edit("units/archer.json",
                                              [](nlohmann::json& j) { j["Icon"] = "icon_arhcer"; });
                                   },
                                   "units/archer.json", "Icon: unknown icon \"icon_arhcer\""},
                      MisspeltCase{"UnitCard",
                                   [](const ContentCopy& c) {
                                       c.Edit("units/mage.json",
                                              [](nlohmann::json& j) { j["Backgound"] = "panel_wizard"; });
                                   },
                                   "units/mage.json", "Backgound: unknown card \"panel_wizard\""},
                      MisspeltCase{"EnemyWithoutModelWhoseNameIsNone",
                                   [](const ContentCopy& c) {
                                       // With Model erased the name has to supply the model, so
                                       // the fault is reported at Name and not at Model.
                                       c.Edit("enemies.json", [](nlohmann::json& j) {
                                           j["Templates"][1]["Name"] = "Hobgoblin";
                                           j["Templates"][1].erase("Model");
                                       });
                                   },
                                   "enemies.json",
                                   "Templates[1].Name: no model is named \"Hobgoblin\"" +
                                       std::string(" and the template gives no \"Model\"")}),
    [](const auto& info) { return std::string(info.param.title); });

// The edits pile up on one copy and are checked in a single run, so a failure has to be traced
// through the printed output.
TEST(ContentNames, ShippedContentAndEveryNameItMayUsePassTheCheck) {
    ContentCopy copy;
    // A template without a model wears the model of its name, or else its kind's.
    copy.Edit("enemies.json", [](nlohmann::json& j) {
        j["Templates"][0].erase("Model");  // "Scarecrow": a model of that name
        j["Templates"][4].erase("Model");  // "Veteran", an archer: the enemy archer
    });
    // Code's own spellings and an icon without its prefix are the same names.
    copy.Edit("units/warrior.json", [](nlohmann::json& j) {
        // These differ from names such as "icon_warrior" only in letter case and the missing
        // prefix, and must still be accepted.
        j["Icon"] = "Warrior";
        j["Backgound"] = "Panel_Warrior";
    });
    const CheckRun run = ContentCheck(copy.Dir());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ContentNames, EveryKindWearsAModelTheLibraryHasAndEveryIconPaintsShapes) {
    for (const UnitKind& kind : UNIT_KINDS) {
        if (kind.soldier) {
            EXPECT_TRUE(ModelLibrary::Has(kind.soldierModel)) << kind.name;
        }
        // The first character is tested, so a kind with an empty enemyModel is skipped; the
        // pointer itself must not be null.
        if (*kind.enemyModel) {
            EXPECT_TRUE(ModelLibrary::Has(kind.enemyModel)) << kind.name;
        }
    }
    for (const std::string& name : look::Icons::Names()) {
        const engine::Sprite* sprite = look::Icons::Find(name);
        // ASSERT leaves the test here, because the next line reads through the pointer.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->shapes.empty()) << name;
    }
    for (const std::string& name : look::Icons::PanelNames()) EXPECT_TRUE(look::Icons::IsPanel(name)) << name;
}
