/*
 * Drives an analytics sender by hand against an outbox file in a temporary folder, with no network
 * and no real time. The tests write numbered events, ask Next for a batch, and hand Done the
 * status a collector would have answered. What left the outbox and what stayed is then compared by
 * event number. A batch must be answered through Done before Next gives another, and while the
 * sender backs off the test has to move its clock on first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsSender.h"
#include "analytics/AnalyticsSharing.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "game/TempDataFolder.h"
#include "support/BatchNumbers.h"

namespace {

// A file that does not exist reads as no lines, which the dead-letter test relies on while nothing
// has been given up yet.
std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// An outbox in a fresh data folder, a sender over it with a chosen jitter, and a
// clock that moves only when told.
struct SenderTest : ::testing::Test {
    // Members are built from top to bottom and destroyed in reverse, so the folder is there before
    // the outbox that writes into it and outlives it, and log exists before the sink that fills
    // it.
    TempDataFolder data;
    std::vector<std::string> log;
    int sink = engine::Log::AddSink([this](engine::LogLevel, const std::string& l) { log.push_back(l); });
    JsonLinesAnalyticsService outbox{data.Path() / "analytics" / "events.jsonl"};
    double jitter = 0.0;
    // The lambda reads jitter at the time of the call, so a test can change it between attempts
    // without a new sender.
    AnalyticsSender sender{outbox, [this] { return jitter; }};
    std::int64_t now = 1000000;
    int added = 0;

    SenderTest() { engine::Log::SetStderrEnabled(false); }
    ~SenderTest() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
    }

    // Numbers run on across calls through added, so an event can be recognised wherever it ends
    // up. Padding makes a line longer, for the byte limit.
    void Add(int events, size_t padding = 0) {
        for (int i = 0; i < events; ++i)
            outbox.ReportEvent("e", {{"n", std::int64_t{added++}}, {"pad", std::string(padding, 'x')}});
        outbox.SendImmediately();
    }
    // Posts the next batch and answers it; the numbers it carried.
    std::vector<std::int64_t> Answer(int status) {
        auto batch = sender.Next(now);
        if (!batch) return {};
        sender.Done(*batch, {status, status ? "" : "Connection refused"}, now);
        return BatchNumbers(batch->text);
    }
    std::vector<std::int64_t> Waiting() {
        std::ifstream in(outbox.FilePath());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return BatchNumbers(text);
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }
};

// The end is not included: Range(500, 1203) is 500 to 1202, or 703 numbers.
std::vector<std::int64_t> Range(std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = from; i < to; ++i) out.push_back(i);
    return out;
}

}  // namespace

TEST_F(SenderTest, BatchesGoInOrderWithinTheirLimitsAndLeaveOnlyWhenAnswered2xx) {
    Add(1203);
    auto batch = sender.Next(now);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->events, AnalyticsSender::MAX_BATCH_EVENTS);
    EXPECT_FALSE(sender.Next(now)) << "one post at a time";
    sender.Done(*batch, {200, ""}, now);
    // 500 of the 1203 are gone. The next 500 follow, and the 203 left are joined by two more, so
    // the third batch ends at 1204.
    EXPECT_EQ(Waiting(), Range(500, 1203));
    EXPECT_EQ(Answer(204), Range(500, 1000));
    Add(2);
    EXPECT_EQ(Answer(200), Range(1000, 1205)) << "what joined meanwhile goes too";
    EXPECT_TRUE(Waiting().empty());
    EXPECT_FALSE(sender.Next(now)) << "nothing to send";

    // The byte limit takes whole lines only, and a line longer than it still goes alone.
    AnalyticsSender small(
        outbox, [] { return 0.0; }, 5000);
    Add(30, 1000);
    Add(1, 9000);
    std::vector<size_t> sizes;
    while (auto b = small.Next(now)) {
        EXPECT_TRUE(b->events == 1 || b->text.size() <= 5000) << b->text.size();
        EXPECT_EQ(b->text.back(), '\n');
        sizes.push_back(b->events);
        small.Done(*b, {200, ""}, now);
    }
    // Each padded line is a little over 1000 bytes, so four fit in 5000 and a fifth does not.
    // Thirty lines make seven fours and a two; the line of over 9000 bytes cannot join the two and
    // goes alone.
    EXPECT_EQ(sizes, (std::vector<size_t>{4, 4, 4, 4, 4, 4, 4, 2, 1}));
}

TEST_F(SenderTest, FailuresBackOffDoublingFromOneSecondToFiveMinutesWithJitter) {
    Add(3);
    // The least jitter waits half the back-off, the most (just under 1) all of it.
    for (double j : {0.0, 0.999999}) {
        jitter = j;
        std::vector<std::int64_t> waits;
        for (int attempt = 0; attempt < 11; ++attempt) {
            // No connection and 503 take turns, so the doubling has to run on across both kinds of
            // failure.
            ASSERT_EQ(Answer(attempt % 2 ? 503 : 0), Range(0, 3)) << "the same batch again";
            waits.push_back(sender.NextAttemptMs() - now);
            EXPECT_FALSE(sender.Next(sender.NextAttemptMs() - 1)) << "not before its time";
            now = sender.NextAttemptMs();
        }
        // With no jitter the first wait is 500 ms and the ninth 128 s. The tenth step would double
        // to 512 s but stops at 300.
        std::vector<std::int64_t> backoff{1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
        for (size_t i = 0; i < waits.size(); ++i)
            EXPECT_NEAR(double(waits[i]), backoff[i] * 1000.0 * (0.5 + 0.5 * j), 1.0) << "attempt " << i;
        EXPECT_EQ(Answer(200), Range(0, 3));
        EXPECT_EQ(sender.Failures(), 0) << "an answer starts the back-off over";
        Add(3);
        ASSERT_EQ(Answer(429), Range(3, 6));
        EXPECT_NEAR(double(sender.NextAttemptMs() - now), 1000.0 * (0.5 + 0.5 * j), 1.0);
        now = sender.NextAttemptMs();
        EXPECT_EQ(Answer(200), Range(3, 6));
        // The outbox is empty here, so numbering can restart and the second round again expects
        // events 0 to 2.
        added = 0;
        Add(3);
    }
}

TEST_F(SenderTest, EachAnswerIsKeptRetriedOrDroppedByItsStatus) {
    struct Case {
        int status;
        bool kept;
        bool warned;
    };
    const std::vector<Case> cases{{0, true, false},    {408, true, false}, {429, true, false},
                                  {502, true, false},  {503, true, false}, {504, true, false},
                                  {400, false, true},  {404, false, true}, {413, false, true},
                                  {200, false, false}, {201, false, false}};
    for (const Case& c : cases) {
        log.clear();
        added = 0;
        outbox.Clear();
        // A new sender for each case keeps one case's back-off from holding up the next, as now
        // does not move here.
        AnalyticsSender fresh(outbox, [] { return 0.0; });
        Add(2);
        auto batch = fresh.Next(now);
        ASSERT_TRUE(batch);
        fresh.Done(*batch, {c.status, ""}, now);
        EXPECT_EQ(Waiting().size(), c.kept ? 2u : 0u) << c.status;
        EXPECT_EQ(fresh.BackingOff(now), c.kept) << c.status;
        EXPECT_EQ(Logged("answered " + std::to_string(c.status) + "; a batch of 2 events is dropped"),
                  c.warned ? 1 : 0)
            << c.status;
    }
}

TEST_F(SenderTest, ABatchRefusedFiveTimesGoesToTheDeadLetterFileAndTheRestGoOn) {
    Add(2);
    for (int i = 0; i < 4; ++i) {
        // The batch grows by one event per round, from 2 to 5 and then 6, and the refusals still
        // add up although its text differs each time.
        ASSERT_EQ(Answer(500), Range(0, 2 + i));
        now = sender.NextAttemptMs();
        Add(1);  // joins the end of the same batch
    }
    EXPECT_TRUE(Lines(outbox.DeadLetterPath()).empty()) << "four refusals are not enough";
    EXPECT_EQ(Answer(500), Range(0, 6));
    EXPECT_EQ(BatchNumbers(Lines(outbox.DeadLetterPath()).empty() ? "" : [&] {
                  std::string all;
                  for (const auto& l : Lines(outbox.DeadLetterPath())) all += l + "\n";
                  return all;
              }()),
              Range(0, 6));
    EXPECT_EQ(Logged("refused a batch of 6 events five times"), 1);
    EXPECT_FALSE(sender.BackingOff(now)) << "the next batch does not wait for the bad one";
    Add(1);
    EXPECT_EQ(Answer(200), Range(6, 7));

    // A collector that cannot be reached never sends anything to the dead letters.
    Add(1);
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(Answer(0), Range(7, 8));
        now = sender.NextAttemptMs();
    }
    EXPECT_EQ(Lines(outbox.DeadLetterPath()).size(), 6u);
    EXPECT_EQ(Waiting(), Range(7, 8));
}

TEST_F(SenderTest, ABatchWhoseFrontTheLimitDroppedLeavesOnlyWhatIsStillThere) {
    JsonLinesAnalyticsService tight(data.Path() / "tight.jsonl", 4000);
    AnalyticsSender over(tight, [] { return 0.0; });
    for (int i = 0; i < 10; ++i) tight.ReportEvent("e", {{"n", std::int64_t{i}}});
    tight.SendImmediately();
    auto batch = over.Next(now);
    ASSERT_TRUE(batch);
    EXPECT_EQ(BatchNumbers(batch->text), Range(0, 10));
    // While it is out, events keep coming and the limit drops the oldest, some of
    // the batch among them.
    for (int i = 10; i < 22; ++i) tight.ReportEvent("e", {{"n", std::int64_t{i}}});
    tight.SendImmediately();
    auto read = [&] {
        std::ifstream in(tight.FilePath());
        return BatchNumbers(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    };
    const auto before = read();
    // These two checks make sure the case really arises: the cut fell inside the batch, so event 0
    // is gone and event 9 is still there. Done must then not remove ten lines by count, or it
    // would take unsent events too.
    ASSERT_GT(before.front(), 0);
    ASSERT_LT(before.front(), 10);
    over.Done(*batch, {200, ""}, now);
    EXPECT_EQ(read(), Range(10, 22)) << "the batch's rest gone, nothing unsent with it";
}

TEST_F(SenderTest, SharingSwitchedOffEmptiesTheOutboxAndKeepsNothing) {
    Add(3);
    AnalyticsService::SetCurrent(std::make_unique<JsonLinesAnalyticsService>(outbox.FilePath()));
    AnalyticsSharing::SetEnabled(false);
    EXPECT_FALSE(std::filesystem::exists(outbox.FilePath()));
    Add(2);
    EXPECT_FALSE(sender.Next(now)) << "nothing recorded while off";
    AnalyticsSharing::SetEnabled(true);
    Add(1);
    // Events 3 and 4 were numbered but not stored, so the first one after switching back on is 5.
    EXPECT_EQ(Answer(200), Range(5, 6));
    // The current service is global and would otherwise outlive the temporary folder its file is
    // in.
    AnalyticsService::SetCurrent(nullptr);
}
