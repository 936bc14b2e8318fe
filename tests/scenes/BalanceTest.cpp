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
        if (line.empty() && rows > 0) break;  // the win table ends; the economy's follows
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
    for (const char* args : {"--seeds 0", "--levels x", "--speed 4", "--jobs"}) {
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

// The report's arithmetic on campaigns made by hand: every figure of a row, the
// waits' median and 90th percentile, the minutes to the last authored level at each
// speed, the generated levels' line and the targets missed.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> words;
    for (std::string w; s >> w;) words.push_back(w);
    return words;
}

// The report's line that begins with the given words (after leading spaces).
std::string LineStarting(const std::string& report, const std::string& start) {
    std::istringstream s(report);
    for (std::string line; std::getline(s, line);) {
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, start.size(), start) == 0) return line;
    }
    return "";
}

Balance::Battle Fought(int level, bool victory, int before, int after, double seconds, int upgrades = 0,
                       std::vector<double> waits = {}, int spent = 0, int leftToBuy = 1000) {
    Balance::Battle b;
    b.levelIndex = level;
    b.victory = victory;
    b.finished = true;
    b.moneyBefore = before;
    b.moneyAfter = after;
    b.gameSeconds = seconds;
    b.upgradesBought = upgrades;
    b.waits = std::move(waits);
    b.spent = spent;
    b.leftToBuy = leftToBuy;
    return b;
}

GameContent ShippedContent() {
    return GameScenes::LoadContent((std::filesystem::path(KROVELA_SOURCE_DIR) / "content").string());
}

TEST(BalanceTest, TheReportsFiguresFollowFromTheBattles) {
    const GameContent content = ShippedContent();
    const int last = static_cast<int>(content.AllLevels.Levels.size()) - 1;
    ASSERT_GE(last, 7) << "the fixture needs levels 0, 1 and 6 before the last two";
    const std::string L = std::to_string(last), before = std::to_string(last - 1),
                      after = std::to_string(last + 1);
    const std::vector<Balance::Campaign> campaigns = {
        // Won level 0 first time, 100 spent before it (it paid 250); level 1 on the second try.
        {Fought(0, true, 150, 300, 10, 1, {1.0, 2.0}, 100), Fought(1, false, 300, 350, 20, 0, {3.0}),
         Fought(1, true, 350, 500, 30, 2, {}, 200)},
        // Level 0 on the second try, level 1 first time.
        {Fought(0, false, 150, 200, 12, 0, {4.0}), Fought(0, true, 200, 400, 8, 1),
         Fought(1, true, 400, 600, 25)},
        // From the next-to-last authored level, with everything bought, to the first generated one.
        {Fought(last - 1, true, 1000, 1200, 40, 0, {5.0}, 0, 0),
         Fought(last, true, 1200, 1400, 50, 0, {6.0}, 0, 0),
         Fought(last + 1, true, 1400, 1600, 60, 0, {7.0, 9.0})},
    };
    for (int speed : {1, 2, 3}) {
        SCOPED_TRACE(speed);
        Balance::Options options;
        options.speed = speed;
        std::ostringstream out;
        EXPECT_TRUE(Balance::Report(out, content, options, campaigns)) << "no seed met a wall";
        const std::string report = out.str();
        // level won lost win% tries battle_s money_before money_after upgrades streak_p90 first_battle
        EXPECT_EQ(
            Words(LineStarting(report, "0 ")),
            (std::vector<std::string>{"0", "2", "1", "67", "1.5", "10.0", "150", "350", "1.0", "1", "1.0"}))
            << report;
        EXPECT_EQ(
            Words(LineStarting(report, "1 ")),
            (std::vector<std::string>{"1", "2", "1", "67", "1.5", "25.0", "350", "550", "1.0", "1", "2.5"}));
        EXPECT_EQ(Words(LineStarting(report, after + " ")),
                  (std::vector<std::string>{after, "1", "0", "100", "1.0", "60.0", "1400", "1600", "0.0", "0",
                                            "3.0"}));
        // level income spent left_to_buy, on arrival: the starting 150 and what each battle paid.
        const std::string money = report.substr(report.find("level  income"));
        EXPECT_EQ(Words(LineStarting(money, "0 ")), (std::vector<std::string>{"0", "150", "50", "1000"}));
        EXPECT_EQ(Words(LineStarting(money, "1 ")), (std::vector<std::string>{"1", "400", "50", "1000"}));
        EXPECT_EQ(Words(LineStarting(money, L + " ")), (std::vector<std::string>{L, "350", "0", "0"}));
        // Waits by group (taps, median, p90). Early waits 1, 2, 3, 4: the nearest-rank
        // median is the second, the 90th the fourth; the generated level's two waits
        // have the first as median and the second as 90th.
        EXPECT_NE(report.find("seconds a player waits at " + std::to_string(speed) + "x:"),
                  std::string::npos);
        EXPECT_EQ(Words(LineStarting(report, "early (0-5)")),
                  (std::vector<std::string>{"early", "(0-5)", "4", "2.00", "4.00"}))
            << report;
        EXPECT_EQ(Words(LineStarting(report, "late (6-" + L + ")")),
                  (std::vector<std::string>{"late", "(6-" + L + ")", "2", "5.00", "6.00"}));
        EXPECT_EQ(Words(LineStarting(report, "generated (" + after + "+)")),
                  (std::vector<std::string>{"generated", "(" + after + "+)", "2", "7.00", "9.00"}));
        // The next-to-last level's 40 s of play, at the speed picked, and 20 s around it.
        const std::string minutes = speed == 1 ? "1.0" : speed == 2 ? "0.7" : "0.6";
        EXPECT_NE(report.find("minutes to reach level " + L +
                              " (battles at this speed, plus 20 s around each): mean " + minutes + ", min " +
                              minutes + ", max " + minutes + " (1 of 3 seeds)"),
                  std::string::npos)
            << report;
        // The 200 won there with nothing left to buy, of the 350 received by the last level.
        EXPECT_NE(report.find("money won with nothing left to buy before level " + L +
                              ": 57% of 350 received; seeds with nothing left to buy there: 1"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("generated levels " + std::to_string(last + 1) + "-" + after +
                              ": 100% of 1 battles won; 0 of 1 levels won 40-85%"),
                  std::string::npos);
        for (const std::string& miss :
             {std::string("level 0 won below 90%"), std::string("level 1 won below 90%"),
              "level " + before + " won 100%, not 35-85%", "level " + L + " won 100%, not 35-85%",
              "generated level " + after + " won 100%, not 40-85%",
              std::string("money won with nothing left to buy is 57% of the income, not under 20%"),
              "1 seeds had nothing left to buy at level " + L})
            EXPECT_NE(report.find("missed: " + miss + "\n"), std::string::npos) << miss << "\n" << report;
        EXPECT_EQ(report.find("30 points apart"), std::string::npos) << "no two neighbours differ by more";
        EXPECT_EQ(report.find("a seed met a wall"), std::string::npos);
        const bool timed = speed == 1;  // the campaign's length is judged at normal speed only
        EXPECT_EQ(report.find("missed: the campaign takes 1.0 minutes, not 90 or more") != std::string::npos,
                  timed);
        EXPECT_NE(report.find(timed ? "targets: 8 missed" : "targets: 7 missed"), std::string::npos)
            << report;
    }

    // A fourth seed wins level 6 and stops at level 1: a wall. Level 1's tries are
    // counted over the seeds that won it, its money before over those that reached it;
    // level 6's wait is a late one, level 1's an early one.
    std::vector<Balance::Campaign> walled = campaigns;
    walled.push_back({Fought(6, true, 450, 500, 9, 0, {100.0}), Fought(1, false, 500, 520, 11, 0, {0.5})});
    std::ostringstream out;
    EXPECT_FALSE(Balance::Report(out, content, Balance::Options{}, walled));
    const std::string report = out.str();
    EXPECT_EQ(Words(LineStarting(report, "1 ")),
              (std::vector<std::string>{"1", "2", "2", "50", "1.5", "21.5", "400", "550", "0.7", "1", "2.3"}))
        << report;
    EXPECT_EQ(Words(LineStarting(report, "early (0-5)")),
              (std::vector<std::string>{"early", "(0-5)", "5", "2.00", "4.00"}))
        << report;
    EXPECT_EQ(Words(LineStarting(report, "late (6-" + std::to_string(last) + ")")),
              (std::vector<std::string>{"late", "(6-" + std::to_string(last) + ")", "3", "6.00", "100.00"}));
    EXPECT_NE(report.find("missed: a seed met a wall (60 battles lost in a row)"), std::string::npos);
}

// The curve's targets at their edges: a loss streak of 4 passes and 5 does not, two
// neighbours 30 points apart pass and 36 do not, 90 minutes to the last level pass.
TEST(BalanceTest, EachTargetHoldsAtItsEdgeAndIsMissedJustPastIt) {
    const GameContent content = ShippedContent();
    const int last = static_cast<int>(content.AllLevels.Levels.size()) - 1;
    // Seeds that win level 4, then level 5 after the given number of losses.
    auto seeds = [](std::vector<int> lossesAtFive) {
        std::vector<Balance::Campaign> campaigns;
        for (int losses : lossesAtFive) {
            Balance::Campaign c = {Fought(4, true, 0, 0, 10)};
            for (int i = 0; i < losses; ++i) c.push_back(Fought(5, false, 0, 0, 10));
            c.push_back(Fought(5, true, 0, 0, 10));
            campaigns.push_back(c);
        }
        return campaigns;
    };
    // One seed whose battles before the last level take the given game seconds.
    auto toLast = [&](double seconds) {
        return std::vector<Balance::Campaign>{
            {Fought(last - 1, true, 0, 0, seconds), Fought(last, true, 0, 0, 1)}};
    };
    const struct {
        const char* what;
        std::vector<Balance::Campaign> campaigns;
        std::string miss;
        bool missed;
    } cases[] = {
        {"a streak of 4", seeds({4}), "level 5 has a 90th-percentile loss streak of", false},
        {"a streak of 5", seeds({5}), "level 5 has a 90th-percentile loss streak of 5", true},
        // Level 4 won 100 %; level 5 won 7 of 10 (70 %), then 7 of 11 (64 %).
        {"30 points apart", seeds({1, 1, 1, 0, 0, 0, 0}), "level 5 is won more than 30 points apart", false},
        {"36 points apart", seeds({1, 1, 1, 1, 0, 0, 0}), "level 5 is won more than 30 points apart", true},
        {"90 minutes", toLast(90 * 60 - 20), "the campaign takes", false},
        {"89 minutes", toLast(89 * 60 - 20), "the campaign takes 89.0 minutes, not 90 or more", true},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        Balance::Report(out, content, Balance::Options{}, c.campaigns);
        EXPECT_EQ(out.str().find("missed: " + c.miss) != std::string::npos, c.missed) << c.what << "\n"
                                                                                      << out.str();
    }
}

}  // namespace
