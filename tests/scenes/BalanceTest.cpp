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

}  // namespace
