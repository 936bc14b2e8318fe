/*
 * Checks how analytics events reach a JSON-lines file on disk. Reporting an event buffers it, and
 * sending it or destroying the service writes it out, so the tests report, send, then read the
 * file back. They cover the row format and numbering, failed and cut writes, the size limit with
 * its trimming, and pipes or links standing in the file's place. Log warnings are collected
 * through a sink, because a lasting problem must be reported once and not per event.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsRecord.h"
#include "analytics/AnalyticsService.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "game/TempDataFolder.h"

namespace {

// Reads the file afresh on each call. A missing file gives no lines, and a last line without its
// newline still counts, so a half-written event would show up here.
std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

TEST(JsonLinesAnalyticsServiceTest, EachSentEventIsOneJsonLineInTheDataFolder) {
    TempDataFolder data;
    engine::Log::SetStderrEnabled(false);
    const auto file = data.Path() / "analytics" / "events.jsonl";

    // Level indexes count from 0 while the row counts from 1: index 4 becomes level_number 5 and
    // the name "05_level".
    AnalyticsEvents::SendEventLevelStart(4);  // the default service
    AnalyticsEvents::SendEventLevelFinished(4, false, false, 3);
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u) << "written when sent, not when the service goes";

    // Each line is the row the collector stores: the parameters as they are, then
    // who sent the event and where it stands among the install's events.
    nlohmann::ordered_json first = nlohmann::ordered_json::parse(lines[0]);
    // ordered_json keeps the keys in file order. Plain json would sort them, and the column order
    // could not be checked.
    std::vector<std::string> keys;
    for (const auto& item : first.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level_number", "level_name", "event", "event_time", "install_id",
                                        "session_id", "event_seq", "platform", "game_version"}));
    EXPECT_EQ(first["level_number"], 5);
    EXPECT_EQ(first["level_name"], "05_level");
    EXPECT_EQ(first["event"], "level_start");
    // The clock moves between sending and this check, so the time in milliseconds may be off by up
    // to a minute.
    EXPECT_NEAR(double(first["event_time"].get<std::int64_t>()), double(AnalyticsRecord::NowMs()), 60000.0);
    EXPECT_EQ(first["install_id"].get<std::string>().size(), 32u);
    EXPECT_EQ(first["platform"], "desktop");
    nlohmann::ordered_json second = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(second["result"], "lose");
    EXPECT_EQ(second["time"], 3);
    EXPECT_EQ(second["event_seq"], first["event_seq"].get<std::int64_t>() + 1);
    EXPECT_EQ(second["session_id"], first["session_id"]);

    // A new session appends, with the same install and numbers of its own launch
    // (none is ever handed out twice).
    AnalyticsService::SetCurrent(nullptr);
    AnalyticsEvents::SendEventLevelTutorial(1, "carMovement");
    lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    nlohmann::ordered_json third = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_EQ(third["install_id"], first["install_id"]);
    EXPECT_NE(third["session_id"], first["session_id"]);
    // The step is counted from the first event of the earlier session, not its last. That session
    // used two numbers, and the rest of its block is left unused.
    EXPECT_EQ(third["event_seq"], first["event_seq"].get<std::int64_t>() + AnalyticsRecord::SEQ_PER_LAUNCH);
    engine::Log::SetStderrEnabled(true);
}

TEST(JsonLinesAnalyticsServiceTest, BuffersUntilSentAndReportsAnUnwritableFileOnce) {
    TempDataFolder data;
    const auto file = data.Path() / "events.jsonl";
    {
        // The inner scope ends the service without a send, so the line found afterwards can come
        // only from its destructor.
        JsonLinesAnalyticsService service(file);
        service.ReportEvent("a", {{"n", std::int64_t{1}}});
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_NE(service.Pending().find("\"event\":\"a\""), std::string::npos);
    }
    EXPECT_EQ(Lines(file).size(), 1u) << "flushed when the service goes away";

    // An empty plain file stands where the path below needs a folder, so opening the events file
    // fails on every try.
    std::ofstream(data.Path() / "blocker") << "";
    int warnings = 0;
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& l) {
        if (l.find("analytics events cannot be recorded") != std::string::npos) ++warnings;
    });
    engine::Log::SetStderrEnabled(false);
    JsonLinesAnalyticsService blocked(data.Path() / "blocker" / "events.jsonl");
    // Three failed sends must give one warning, and each must still empty the buffer, or a long
    // session would keep growing it.
    for (int i = 0; i < 3; ++i) {
        blocked.ReportEvent("a", {});
        blocked.SendImmediately();
    }
    EXPECT_TRUE(blocked.Pending().empty()) << "nothing piles up";
    // The sink refers to the local counter, so it has to go before the test returns.
    engine::Log::RemoveSink(sink);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(warnings, 1);
}

namespace {

// Counts lines, not occurrences: a line that holds the text twice adds 1.
int CountWarnings(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

// Collects log lines for as long as it lives and keeps stderr quiet meanwhile. The sink holds this
// object's address, so it must stay where it was made and not be copied.
struct Warnings {
    std::vector<std::string> lines;
    // Declared after lines, so the vector exists before the first message can arrive.
    int sink = engine::Log::AddSink([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    Warnings() { engine::Log::SetStderrEnabled(false); }
    ~Warnings() {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
    }
};

}  // namespace

TEST(JsonLinesAnalyticsServiceTest, AnAppendCutShortByAFullDiskIsTakenBack) {
    TempDataFolder data;
    // Made before the service and so destroyed after it: messages logged while the service closes
    // still find the sink.
    Warnings warnings;
    const auto file = data.Path() / "events.jsonl";
    JsonLinesAnalyticsService service(file);
    service.ReportEvent("before", {});
    service.SendImmediately();
    const auto before = Lines(file);

    // The file may not grow by more than a few bytes: the write stops half way.
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the size limit returns an error instead of ending the
    // process. The old limit is kept so that it can be put back.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    // Twenty more bytes fit, far fewer than the 200 padding characters of the next event. Only the
    // soft limit is lowered, because an unprivileged process could not raise the hard one again.
    tight.rlim_cur = std::filesystem::file_size(file) + 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    service.ReportEvent("cut", {{"padding", std::string(200, 'x')}});
    service.SendImmediately();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit holds for the whole process, so it is lifted before anything else is written or
    // checked.
    EXPECT_EQ(Lines(file), before) << "no partial line stays behind";
    EXPECT_EQ(CountWarnings(warnings.lines, "analytics events cannot be recorded"), 1);

    service.ReportEvent("after", {});
    service.SendImmediately();
    const auto lines = Lines(file);
    // The two lines are "before" and "after". The cut event is dropped, not kept for the next
    // send, which would make three.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "after") << "on a line of its own";
}

TEST(JsonLinesAnalyticsServiceTest, TheSpoolKeepsTheNewestEventsWithinItsLimitAndSaysSoOnce) {
    TempDataFolder data;
    Warnings warnings;
    const auto file = data.Path() / "events.jsonl";
    JsonLinesAnalyticsService service(file, 3000);
    // Sending after each event makes the limit apply over and over, instead of to one large write.
    for (int i = 0; i < 100; ++i) {
        service.ReportEvent("e", {{"n", std::int64_t{i}}});
        service.SendImmediately();
    }
    EXPECT_LE(std::filesystem::file_size(file), 3000u);
    const auto lines = Lines(file);
    ASSERT_GT(lines.size(), 5u);
    // A cut in the middle of a line would leave a broken first line, which accept reports as false
    // without throwing.
    for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(lines.back())["n"], 99) << "the newest is kept";
    EXPECT_GT(nlohmann::json::parse(lines.front())["n"], 0) << "the oldest went";
    EXPECT_EQ(CountWarnings(warnings.lines, "the oldest events are dropped"), 1);
}

// The spool grows to its limit keeping everything; the event that would pass it makes the
// spool drop whole lines from the front down to three quarters of the limit, so that the
// file is rewritten once in a while. What is kept runs on without a gap to the newest.
TEST(JsonLinesAnalyticsServiceTest, TheSpoolFillsToItsLimitThenKeepsTheNewestThreeQuarters) {
    TempDataFolder data;
    Warnings warnings;
    // Lines of one length; a limit they do not fill evenly, and one whose whole and
    // three quarters they fill exactly (the edges of both cuts). Each service is the
    // same launch, so that its events' numbers have as many digits.
    const auto sameLaunch = [] { engine::SaveFile::SetInt(AnalyticsRecord::LAUNCHES_KEY, 1); };
    // Measured from a real line, since its length depends on fields the service adds itself.
    size_t lineLength = 0;
    {
        sameLaunch();
        JsonLinesAnalyticsService probe(data.Path() / "probe.jsonl", 3000);
        // The counter starts at 1000 so that all the values used, up to 1199, have four digits and
        // the lines stay equally long.
        probe.ReportEvent("e", {{"n", std::int64_t{1000}}});
        probe.SendImmediately();
        lineLength = std::filesystem::file_size(data.Path() / "probe.jsonl");
    }
    // With the second limit 40 lines fill the file exactly and 30 lines are three quarters of it.
    // Event 41 finds no room and leaves 30 lines, itself included; ten more fill the file again,
    // and event 52 trims next.
    for (const size_t limit : {size_t(3000), 40 * lineLength}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const auto file = data.Path() / ("events-" + std::to_string(limit) + ".jsonl");
        // The collector spans both rounds, so the warnings of the round before are subtracted.
        // Each new service may warn once for itself.
        const int warned = CountWarnings(warnings.lines, "the oldest events are dropped");
        sameLaunch();
        JsonLinesAnalyticsService service(file, limit);
        size_t before = 0, line = 0;
        int trims = 0;
        for (int i = 0; i < 200; ++i) {
            service.ReportEvent("e", {{"n", std::int64_t{1000 + i}}});
            service.SendImmediately();
            const size_t size = std::filesystem::file_size(file);
            const auto lines = Lines(file);
            ASSERT_FALSE(lines.empty());
            // After the first event the file holds one line, so its size is the line length.
            if (line == 0) line = size;
            ASSERT_EQ(line, lineLength);
            const int newest = nlohmann::json::parse(lines.back())["n"];
            EXPECT_EQ(newest, 1000 + i);
            // Counts back from the newest: with three lines and newest 1005, the lines must hold
            // 1003, 1004 and 1005. A gap or a doubled event breaks the run.
            for (size_t k = 0; k < lines.size(); ++k)
                ASSERT_EQ(nlohmann::json::parse(lines[k])["n"], newest - int(lines.size() - 1 - k))
                    << "event " << i;
            EXPECT_LE(size, limit);
            // Appending can only make the file longer, so a smaller size means that lines were
            // dropped during this send.
            if (size < before) {
                ++trims;
                EXPECT_GT(before + line, limit) << "it filled up to the limit first";
                EXPECT_LE(size, limit / 4 * 3);
                // One more line would have passed three quarters. For the 3000 byte limit that
                // mark is 2250.
                EXPECT_GT(size + line, limit / 4 * 3) << "no more than needed goes";
            } else if (trims == 0) {
                EXPECT_EQ(nlohmann::json::parse(lines.front())["n"], 1000) << "nothing goes before the limit";
            }
            if (trims == 0) {
                EXPECT_EQ(lines.size(), size_t(i + 1));
            }
            before = size;
        }
        // Several trims are needed to show that the single warning below holds for repeated
        // dropping.
        EXPECT_GT(trims, 2);
        EXPECT_EQ(CountWarnings(warnings.lines, "the oldest events are dropped"), warned + 1);
    }
}

TEST(JsonLinesAnalyticsServiceTest, APipeInTheSpoolsPlaceIsKeptAsideNotOpened) {
    TempDataFolder data;
    Warnings warnings;
    const auto file = data.Path() / "events.jsonl";
    // Opening a pipe for writing blocks until somebody reads from it, and nobody does here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    JsonLinesAnalyticsService service(file);
    service.ReportEvent("e", {});
    service.SendImmediately();  // would wait forever on the pipe
    // symlink_status looks at the name itself, so a link to a regular file would not pass.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(Lines(file).size(), 1u);
    EXPECT_EQ(CountWarnings(warnings.lines, "was a named pipe, not a file"), 1);
}

// The spool stays inside the data folder: a link in its way is never followed,
// and a file that has a second name elsewhere is not written. One warning each,
// and nothing outside changes.
TEST(JsonLinesAnalyticsServiceTest, LinksBelowTheDataFolderAreNeverFollowed) {
    // One obstacle: what names it in failure messages, make builds it from the data folder and a
    // folder outside, and says is a part of the warning it must cause.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& data, const std::filesystem::path& outside)> make;
        const char* says;
    };
    const Case cases[] = {
        {"analytics a link to a folder outside",
         [](auto& data, auto& outside) {
             std::filesystem::create_directory_symlink(outside, data / "analytics");
         },
         "analytics is a symbolic link, not a folder"},
        {"analytics a plain file", [](auto& data, auto&) { std::ofstream(data / "analytics") << "x"; },
         "analytics is a file, not a folder"},
        {"events.jsonl a hard link to a file outside",
         [](auto& data, auto& outside) {
             // The folder has to exist before a link can be put in it. The link gives the outside
             // file its second name.
             std::filesystem::create_directory(data / "analytics");
             std::filesystem::create_hard_link(outside / "events.jsonl", data / "analytics" / "events.jsonl");
         },
         "it has 2 names (a hard link), not one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder data;
        TempDataFolder outside;  // the last made is the data folder: point it back
        engine::DataFolder::SetPath(data.Path());
        // Written before make runs, because the hard link case needs an existing file to link to.
        std::ofstream(outside.Path() / "events.jsonl") << "outside\n";
        c.make(data.Path(), outside.Path());
        // Made anew for each case, so the counts below start from zero.
        Warnings warnings;
        // The folder and the path below it are passed apart, which tells the service where the
        // part it has to check for links begins.
        JsonLinesAnalyticsService service(data.Path(), std::filesystem::path("analytics") / "events.jsonl");
        for (int i = 0; i < 2; ++i) {
            service.ReportEvent("e", {});
            service.SendImmediately();
        }
        EXPECT_EQ(Lines(outside.Path() / "events.jsonl"), std::vector<std::string>{"outside"});
        // One entry means that no new file was made outside, which the content check above would
        // not notice.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}), 1);
        EXPECT_EQ(CountWarnings(warnings.lines, "analytics events cannot be recorded"), 1);
        EXPECT_EQ(CountWarnings(warnings.lines, c.says), 1)
            << (warnings.lines.empty() ? "" : warnings.lines[0]);
    }
}
