/*
 * Checks the text report of one content level: an authored level, a generated one, and the two
 * refusals. A small helper runs the report into string streams and hands back the text that the
 * tests compare.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/ContentReport.h"
#include "game/support/ContentCopy.h"

namespace {

// The expected status also picks the stream: 0 returns the report, anything else the error text. A
// wrong status is recorded as a failure and the text is still returned for comparison.
std::string Show(const std::string& dir, int index, int expectedStatus = 0) {
    std::ostringstream out, err;
    EXPECT_EQ(ContentReport::ShowLevel(dir, index, out, err), expectedStatus) << err.str();
    return expectedStatus == 0 ? out.str() : err.str();
}

}  // namespace

TEST(ContentReportTest, ShowsAnAuthoredLevelRowByRow) {
    ContentCopy copy;
    // Stage 1 leaves out HasWall and Formation, so it covers the defaults: no wall, and the one
    // enemy in the first cell of the back row.
    copy.Write("levels/level_01.json", R"({"FieldSize": [3, 3], "TrophyUnit": "Knight", "TrophyCount": 2,
        "Stages": [{"HasWall": true, "Formation": [["Goblin", null, "Chest"], [null, null, null], [null, "Archer", null]]},
                   {"EnemyUnits": ["Brute"]}]})");
    // Columns are as wide as the stage's longest name plus two: 8 for Goblin, 7 for Brute.
    EXPECT_EQ(Show(copy.Dir(), 1), "level 1: authored, " + copy.Name("levels/level_01.json") +
                                       "\n"
                                       "field: 3 x 3\n"
                                       "trophy: 2 x Knight\n"
                                       "stages: 2\n"
                                       "stage 0: wall yes\n"
                                       "  Goblin  -       Chest   (back)\n"
                                       "  -       -       -\n"
                                       "  -       Archer  -   (front)\n"
                                       "stage 1: wall no\n"
                                       "  Brute  -      -   (back)\n"
                                       "  -      -      -\n"
                                       "  -      -      -   (front)\n");
}

TEST(ContentReportTest, ShowsTheGeneratedLevelPastTheAuthoredOnes) {
    const std::string dir = SHIPPED_CONTENT.generic_string();
    const std::string shown = Show(dir, 40);
    // rfind with position 0 matches at the start alone, so the formation below these lines is left
    // open.
    EXPECT_EQ(shown.rfind("level 40: generated from seed 40 (past the 40 authored levels)\n"
                          "field: 4 x 4\n"
                          "trophy: none\n"
                          "stages: 1\n"
                          "stage 0: wall yes\n",
                          0),
              0u)
        << shown;
    EXPECT_EQ(Show(dir, 40), shown);
    EXPECT_NE(Show(dir, 41), shown);
}

TEST(ContentReportTest, RefusesANegativeIndexAndBrokenContent) {
    EXPECT_EQ(Show(SHIPPED_CONTENT.generic_string(), -1, 2), "level index -1 is negative\n");
    ContentCopy copy;
    copy.Remove("enemies.json");
    EXPECT_EQ(Show(copy.Dir(), 0, 2), copy.Name("enemies.json") + ": cannot open the file\n");
}
