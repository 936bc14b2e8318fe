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
#include <utility>
#include <vector>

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

ToolRun Balance(const std::string& args) {
    const std::filesystem::path log = std::filesystem::path(::testing::TempDir()) /
                                      ("krovela-balance-" + std::to_string(::getpid()) + ".log");
    const int raw = std::system(
        (std::string(KROVELA_BINARY) + " balance " + args + " >" + log.string() + " 2>&1").c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    std::filesystem::remove(log);
    return r;
}

// A player from outside the game: per battle, one run of the game binary buys through
// the squad editor's taps and one plays a battle with --autoplay, on one data folder.
std::vector<std::pair<int, bool>> PlayFromOutside(std::uint64_t seed, int battles,
                                                  const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "buy.tour") << "buy\n";
    std::vector<std::pair<int, bool>> results;
    const std::string data = " --data-dir " + (dir / "data").string();
    for (int b = 1; b <= battles; ++b) {
        const std::string buy = std::string(KROVELA_BINARY) + " --headless --script " +
                                (dir / "buy.tour").string() + " --scene SquadEditor" + data +
                                " >/dev/null 2>&1";
        EXPECT_EQ(std::system(buy.c_str()), 0);
        const std::filesystem::path out = dir / "battle.txt";
        const std::string play = std::string(KROVELA_BINARY) + " --headless --autoplay 1 --seed " +
                                 std::to_string(Balance::BattleSeed(seed, static_cast<std::uint64_t>(b))) +
                                 data + " >" + out.string() + " 2>/dev/null";
        EXPECT_EQ(std::system(play.c_str()), 0);
        std::ifstream in(out);
        std::string line, word;
        std::getline(in, line);
        // battle 1: level L, stages cleared a/b, victory|defeat, ...
        std::istringstream s(line);
        int number = 0;
        s >> word >> word >> word >> number;
        results.emplace_back(number - 1, line.find("victory") != std::string::npos);
    }
    return results;
}

TEST(BalanceTest, TheToolPlaysEveryBattleAsAPlayerBuyingThroughTheEditorAndPlayingFromOutside) {
    const GameContent content = GameScenes::LoadContent(KROVELA_CONTENT_DIR);
    Balance::Options options;
    options.levels = 7;
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("krovela-agree-" + std::to_string(::getpid()));
    engine::Log::SetStderrEnabled(false);
    for (std::uint64_t seed : {3u, 4u}) {
        const Balance::Campaign campaign = Balance::PlaySeed(content, seed, root / "inside", options);
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        engine::DataFolder::Reset();
        std::vector<std::pair<int, bool>> inside;
        for (const Balance::Battle& b : campaign) inside.emplace_back(b.levelIndex, b.victory);
        EXPECT_EQ(PlayFromOutside(seed, static_cast<int>(campaign.size()), root / "outside"), inside)
            << "seed " << seed;
    }
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(root);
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
        if (!(s >> level >> won)) continue;
        EXPECT_EQ(level, rows) << line;
        EXPECT_EQ(won, SEEDS) << "level " << level << " was not won by every seed:\n" << parallel.output;
        ++rows;
    }
    EXPECT_EQ(rows, LEVELS) << parallel.output;
    EXPECT_NE(parallel.output.find("waits from an accepted tap"), std::string::npos);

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
    options.maxTries = 2;
    engine::Log::SetStderrEnabled(false);
    const Balance::Campaign campaign =
        Balance::PlaySeed(content, 1, std::filesystem::path(copy.Dir()) / "data", options);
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
