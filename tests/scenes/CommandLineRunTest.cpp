// The game binary run as a player or a script would: a command line it cannot do
// is one clear line and exit status 2; warnings of the stores reach standard error
// in every mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A status of -1 means that no normal exit was seen, so it matches none of the expected codes.
struct GameRun {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output file shows up as a
// failed text check.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommandLineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        // Tests within one process share the name, hence the clearing before each.
        dir = fs::path(::testing::TempDir()) / ("krovela-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // A short valid script, for the cases whose fault or warning must come from something
        // other than the script.
        std::ofstream(dir / "tour.txt") << "frames 2\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game in the test's folder with the given arguments (shell words),
    // after the shell's own commands in before (a ulimit, say).
    GameRun Game(const std::string& args, const std::string& before = "true") {
        // The commands are joined with &&, so the game starts only if the earlier ones succeed,
        // and a limit set in before holds for it because both share one shell. Only the game's own
        // output is redirected. A hung game is stopped after 120 seconds and ends with a status
        // other than 0 or 2.
        const std::string command = "cd '" + dir.string() + "' && " + before + " && timeout 120 " +
                                    KROVELA_BINARY + " " + args + " >out.txt 2>err.txt </dev/null";
        const int raw = std::system(command.c_str());
        GameRun r;
        // std::system returns a wait status, not the exit code, so the code has to be unpacked
        // before it can be compared with 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadAll(dir / "out.txt");
        r.err = ReadAll(dir / "err.txt");
        return r;
    }

    // Also the game's working directory, so bare names in the arguments, such as folder or fifo,
    // mean entries made here.
    fs::path dir;
};

TEST_F(CommandLineRunTest, EveryFaultIsOneClearLineAndExitTwo) {
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "file") << "x";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "file", dir / "link-to-file");
    // Longer than the 255 bytes common file systems allow for one name, so creating the folder
    // fails with the system's own message.
    const std::string longName(300, 'n');
    std::ofstream(dir / "big.txt") << "frames 1e6\n";
    std::ofstream(dir / "back.txt") << "wait -2\n";
    struct Case {
        std::string args;
        std::string says;
    };
    for (const Case& c : {
             // The quotes are for the shell: the game receives an argument that is present but
             // empty.
             Case{"--headless --data-dir ''", "--data-dir needs a value, not an empty text"},
             Case{"--headless --script folder", "cannot read the script folder: it is not a file"},
             Case{"--headless --script missing.txt", "there is no such file"},
             Case{"--headless --script big.txt", "line 1: cannot read \"frames 1e6\""},
             Case{"--headless --script back.txt", "line 1: cannot read \"wait -2\""},
             Case{"--headless --screenshot shot.png", "--screenshot needs the window"},
             Case{"--headless --taps '1,1@1'", "--taps needs the window"},
             Case{"--script tour.txt", "--script needs --headless"},
             Case{"--headless --autoplay 1000000000", "--autoplay 1000000000 is too large (at most 1000000)"},
             Case{"--headless --frames 99999999999999999999", "is too large (at most 100000000)"},
             Case{"--headless --seed 99999999999999999999",
                  "--seed 99999999999999999999 is too large (at most 18446744073709551615)"},
             Case{"--headless --autoplay -3", "--autoplay wants a whole number from 0: -3"},
             Case{"level show 9223372036854775808", "the level index 9223372036854775808 is too large"},
             Case{"--frobnicate", "unknown option: --frobnicate"},
             // Each command's own options belong to it alone, and each command wants its words.
             Case{"--headless --seeds 3", "unknown option: --seeds"},
             Case{"--headless --clickhouse http://127.0.0.1:9", "unknown option: --clickhouse"},
             Case{"analytics report", "analytics report needs --clickhouse URL"},
             Case{"analytics summary", "usage: krovela analytics report --clickhouse URL"},
             Case{"level show", "usage: krovela level show INDEX"},
             // A data folder named on the command line that cannot keep progress.
             Case{"--headless --autoplay 1 --data-dir file",
                  "--data-dir file cannot hold progress: it is a file, not a folder"},
             Case{"--headless --data-dir fifo", "--data-dir fifo cannot hold progress: it is a named pipe"},
             Case{"--data-dir /dev/null", "cannot hold progress: it is a device, not a folder"},
             Case{"--headless --data-dir file/below",
                  "cannot hold progress: it does not exist and cannot be created"},
             Case{"--headless --data-dir link-to-file", "cannot hold progress: it is a file, not a folder"},
             Case{"--headless --data-dir " + longName, "cannot be created (File name too long)"},
             Case{"balance --levels 1 --seeds 1 --data-dir file", "--data-dir file cannot hold progress"},
             Case{"content check ''", "content check needs a folder, not an empty text"},
             // Only a regular file or a new name takes a screenshot.
             Case{"--screenshot fifo --frames 1", "--screenshot fifo: it is a named pipe, not a file"},
             Case{"--screenshot /dev/full --frames 1", "--screenshot /dev/full: it is a device, not a file"},
             Case{"--screenshot folder --frames 1", "--screenshot folder: it is a folder, not a file"},
         }) {
        SCOPED_TRACE(c.args);
        const GameRun r = Game(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Counting line ends catches a second message or a usage text after the fault, and also a
        // line left unfinished.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}

// Each count at its largest is taken (the run then stops at a later fault, which shows
// the count was read), one past it is refused.
TEST_F(CommandLineRunTest, EachCountIsTakenAtItsLimitAndRefusedOnePast) {
    struct Case {
        std::string args;
        std::string says;
    };
    for (const Case& c : {
             // The complaint is about the missing --headless and not the number, which shows that
             // 1000000 was accepted.
             Case{"--autoplay 1000000", "--autoplay needs --headless"},
             Case{"--headless --autoplay 1000001", "--autoplay 1000001 is too large (at most 1000000)"},
             Case{"--headless --frames 100000000 --taps '1,1@1'", "--taps needs the window"},
             Case{"--headless --frames 100000001", "--frames 100000001 is too large (at most 100000000)"},
             Case{"--headless --seed 18446744073709551616", "--seed 18446744073709551616 is too large"},
             Case{"--size 64x64 --headless --taps '1,1@1'", "--taps needs the window"},
             Case{"--size 16384x16384 --headless --taps '1,1@1'", "--taps needs the window"},
             Case{"--size 63x64", "--size wants WxH, for example 540x960: 63x64"},
             Case{"--size 64x16385", "--size wants WxH, for example 540x960: 64x16385"},
             Case{"--size 540", "--size wants WxH, for example 540x960: 540"},
             Case{"level show 2147483647 --frobnicate", "unknown option: --frobnicate"},
             Case{"level show 2147483648", "the level index 2147483648 is too large (at most 2147483647)"},
             Case{"level show -1", "the level index wants a whole number from 0: -1"},
             Case{"balance --levels 100000 --seeds 1000 --jobs 1000 --speed 3 --frobnicate",
                  "unknown option: --frobnicate"},
             Case{"balance --levels 100001", "--levels wants a whole number from 1 to 100000: 100001"},
             Case{"balance --seeds 0", "--seeds wants a whole number from 1 to 1000: 0"},
             Case{"balance --jobs 1001", "--jobs wants a whole number from 1 to 1000: 1001"},
             Case{"balance --speed 4", "--speed wants a whole number from 1 to 3: 4"},
             Case{"--scene", "--scene needs a value"},
             Case{"content check a b", "content check takes at most one folder"},
             Case{"content list", "unknown command: content list"},
         }) {
        SCOPED_TRACE(c.args);
        const GameRun r = Game(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}

// Root writes into a read-only folder anyway; anyone else is refused at start.
TEST_F(CommandLineRunTest, AReadOnlyDataFolderIsRefusedAtStart) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directory(dir / "read-only");
    // The owner may still list and enter the folder, so writing is the one thing refused.
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    const GameRun r = Game("--headless --autoplay 1 --data-dir read-only");
    // Write permission comes back before the checks, so that TearDown can delete the folder and
    // whatever the run left in it.
    fs::permissions(dir / "read-only", fs::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--data-dir read-only cannot hold progress: it cannot be written"),
              std::string::npos)
        << r.err;
}

TEST_F(CommandLineRunTest, TheLargestSeedIsTakenAsGiven) {
    // This is 2^64 - 1. The test above refuses the number after it, so together they fix the limit
    // exactly.
    EXPECT_EQ(Game("--headless --frames 1 --data-dir data --seed 18446744073709551615").status, 0);
}

TEST_F(CommandLineRunTest, StoreWarningsReachStandardErrorInHeadlessRuns) {
    for (const char* mode : {"--autoplay 1", "--script tour.txt"}) {
        SCOPED_TRACE(mode);
        // Each mode gets a fresh folder; mkfifo would fail on the pipe left by the round before.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // Opening a pipe for reading normally blocks until someone writes, so a game that simply
        // opened this one would hang until the timeout.
        ASSERT_EQ(::mkfifo((dir / "data" / "preferences.json").c_str(), 0644), 0);
        const GameRun r = Game(std::string("--headless ") + mode + " --data-dir data");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("preferences.json cannot be read"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("is a named pipe"), std::string::npos) << r.err;
    }
}

// Under a file-size limit a write past it fails (EFBIG) instead of killing the
// game: the previous save and the spool stay whole, each said once, and the run
// ends as it would have.
TEST_F(CommandLineRunTest, AFileSizeLimitIsAFullDiskNotACrash) {
    fs::create_directories(dir / "data" / "analytics");
    // Both files begin above 12000 bytes, past the limit however the shell counts it: 8 blocks are
    // 4096 bytes at 512 each, or 8192 at 1024 each.
    const std::string preferences = "{\"Level\": 0, \"Pad\": \"" + std::string(12000, 'x') + "\"}";
    const std::string spool = std::string(12000, '#') + "\n";
    std::ofstream(dir / "data" / "preferences.json") << preferences;
    std::ofstream(dir / "data" / "analytics" / "events.jsonl") << spool;
    // The files above were written by the test itself, which the limit does not touch. It does
    // cover err.txt, so the game's messages have to stay short to be captured whole.
    const GameRun r = Game("--headless --autoplay 1 --data-dir data", "ulimit -f 8");  // a few KiB
    EXPECT_EQ(r.status, 0) << r.err;
    // Compared byte for byte, so a save cut short or emptied by the failed write would show.
    EXPECT_EQ(ReadAll(dir / "data" / "preferences.json"), preferences);
    EXPECT_EQ(ReadAll(dir / "data" / "analytics" / "events.jsonl"), spool) << "no torn line";
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = r.err.find(text); at != std::string::npos; at = r.err.find(text, at + 1)) ++n;
        return n;
    };
    // Exactly one, so a warning repeated at every failed save fails the test as surely as a
    // missing one.
    EXPECT_EQ(count("progress will not be saved"), 1u) << r.err;
    EXPECT_EQ(count("analytics events cannot be recorded"), 1u) << r.err;
    // The system's own text for EFBIG, which shows that the limit was really reached.
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
}

}  // namespace
