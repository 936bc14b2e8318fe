// The balance tool on a short campaign, through the real command: the shipped content's
// first levels must stay winnable for the upgrading bot, and the table must not depend
// on how many worker processes made it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/GameContent.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveFile.h"
#include "game/support/ContentCopy.h"
#include "scenes/Balance.h"
#include "scenes/GameScenes.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string output;
};

// Runs the binary's balance command through the shell and returns its exit code with stdout and
// stderr merged. The process id in the log's name keeps test processes running side by side from
// overwriting each other's output.
ToolRun Balance(const std::string& args) {
    const std::filesystem::path log = std::filesystem::path(::testing::TempDir()) /
                                      ("krovela-balance-" + std::to_string(::getpid()) + ".log");
    const int raw = std::system(
        (std::string(KROVELA_BINARY) + " balance " + args + " >" + log.string() + " 2>&1").c_str());
    ToolRun r;
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A run ended
    // by a signal gives -1, which matches no status expected here.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    std::filesystem::remove(log);
    return r;
}

TEST(BalanceTest, TheFirstLevelsStayWinnableAndTheTableIsTheSameOnAnyNumberOfCores) {
    constexpr int SEEDS = 3;
    constexpr int LEVELS = 6;
    const std::string args = "--seeds " + std::to_string(SEEDS) + " --levels " + std::to_string(LEVELS);
    ToolRun parallel = Balance(args + " --jobs 3");
    ASSERT_EQ(parallel.status, 0) << "a level is unwinnable:\n" << parallel.output;

    // Every level index has its row, and every seed won it.
    std::istringstream lines(parallel.output);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        std::istringstream s(line);
        int level = -1, won = -1;
        // A line that does not start with two integers, such as a heading, is not a table row and
        // is passed over.
        if (!(s >> level >> won)) continue;
        // The row count doubles as the next expected level index, so the six rows must run 0 to 5
        // without a gap or a repeat.
        EXPECT_EQ(level, rows) << line;
        EXPECT_EQ(won, SEEDS) << "level " << level << " was not won by every seed:\n" << parallel.output;
        ++rows;
    }
    EXPECT_EQ(rows, LEVELS) << parallel.output;
    EXPECT_NE(parallel.output.find("waits from an accepted tap"), std::string::npos);

    // The whole output is compared, stderr included, so nothing printed may depend on the number
    // of jobs.
    ToolRun single = Balance(args + " --jobs 1");
    EXPECT_EQ(single.output, parallel.output);
}

TEST(BalanceTest, NonsenseArgumentsSayWhatToFix) {
    for (const char* args : {"--seeds 0", "--levels x", "--speed 3", "--jobs"}) {
        ToolRun r = Balance(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("usage"), std::string::npos) << args << ": " << r.output;
    }
}

// A level nobody can win stops the seed after maxTries battles and fails the report.
TEST(BalanceTest, AnUnwinnableLevelIsAWall) {
    ContentCopy copy;
    // Nine units of 100000 health fill the first stage of level 1. Level 0 is left as shipped, so
    // the campaign still opens with a win.
    copy.Edit("enemies.json", [](nlohmann::json& j) {
        j["Templates"].push_back(
            {{"Name", "Fortress"}, {"Kind", "NoType"}, {"_health", 100000}, {"Model", "brute"}});
    });
    copy.Edit("levels/level_01.json", [](nlohmann::json& j) {
        j["Stages"][0]["Formation"] = nlohmann::json::array();
        for (int row = 0; row < 3; ++row)
            j["Stages"][0]["Formation"].push_back({"Fortress", "Fortress", "Fortress"});
    });
    const GameContent content = GameScenes::LoadContent(copy.Dir());
    Balance::Options options;
    options.seeds = 1;
    options.levels = 3;
    // With two tries the results are one win at level 0 and two defeats at level 1, three in all;
    // level 2 is not reached although three levels were asked for.
    options.maxTries = 2;
    engine::Log::SetStderrEnabled(false);
    const Balance::Campaign campaign =
        Balance::PlaySeed(content, 1, std::filesystem::path(copy.Dir()) / "data", options);
    // PlaySeed ran inside this process, so the static stores are reset for later tests. This comes
    // before the first ASSERT, which would leave the test early on failure.
    engine::Preferences::Reset();
    engine::SaveFile::Reset();
    engine::DataFolder::Reset();
    engine::Log::SetStderrEnabled(true);

    ASSERT_EQ(campaign.size(), 3u) << "the tutorial, then two lost tries at level 1";
    EXPECT_TRUE(campaign[0].victory);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(campaign[i].levelIndex, 1);
        EXPECT_FALSE(campaign[i].victory);
        EXPECT_TRUE(campaign[i].finished);
    }
    std::ostringstream report;
    EXPECT_FALSE(Balance::Report(report, content, options, {campaign}));
    EXPECT_NE(report.str().find("a seed met a wall"), std::string::npos) << report.str();
}

}  // namespace
