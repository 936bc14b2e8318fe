// The page's sender over a platform whose posts, timers and clock move only when
// the test says: what it posts, when it posts again, what goes out as the page
// leaves, and that callbacks outliving the service reach nothing.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/PageAnalyticsService.h"
#include "engine/AsyncPost.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"
#include "support/BatchNumbers.h"

namespace {

struct FakePost : engine::AsyncPost {
    struct Sent {
        std::string body;
        std::function<void(int)> answered;
    };
    std::vector<Sent> posts;
    std::vector<std::pair<double, std::function<void()>>> timers;
    std::function<std::string()> lastWords;
    double now = 5000.0;

    std::string Check(const std::string&) const override { return ""; }
    void Post(const std::string&, const std::string& body, std::function<void(int)> answered) override {
        posts.push_back({body, std::move(answered)});
    }
    void After(double ms, std::function<void()> then) override {
        timers.emplace_back(now + ms, std::move(then));
    }
    double NowMs() const override { return now; }
    void OnLeaving(const std::string&, std::function<std::string()> words) override {
        lastWords = std::move(words);
    }

    // Moves the clock to the first timer and fires it.
    void FireTimer() {
        auto [due, then] = std::move(timers.front());
        timers.erase(timers.begin());
        now = due;
        then();
    }
};

struct PageSenderTest : ::testing::Test {
    TempDataFolder data;
    FakePost post;
    int added = 0;

    PageSenderTest() { engine::Log::SetStderrEnabled(false); }
    ~PageSenderTest() override { engine::Log::SetStderrEnabled(true); }

    std::unique_ptr<PageAnalyticsService> Service() {
        return std::make_unique<PageAnalyticsService>(data.Path(), "analytics/events.jsonl",
                                                      "http://127.0.0.1:1/", post);
    }
    void Report(PageAnalyticsService& service, int events) {
        for (int i = 0; i < events; ++i) service.ReportEvent("e", {{"n", std::int64_t{added++}}});
    }
};

TEST_F(PageSenderTest, ABatchGoesOnceARefusalWaitsOutOneTimerAndTheLeavingPageCarriesWhatIsLeft) {
    auto service = Service();
    EXPECT_TRUE(post.posts.empty()) << "nothing to send yet";
    Report(*service, 3);
    service->SendImmediately();
    ASSERT_EQ(post.posts.size(), 1u);
    EXPECT_EQ(BatchNumbers(post.posts[0].body), (std::vector<std::int64_t>{0, 1, 2}));

    // While a post is out nothing else goes; a 503 sets one back-off timer, however
    // often the game asks to send meanwhile.
    Report(*service, 1);
    service->SendImmediately();
    EXPECT_EQ(post.posts.size(), 1u);
    post.posts[0].answered(503);
    service->SendImmediately();
    EXPECT_EQ(post.posts.size(), 1u);
    ASSERT_EQ(post.timers.size(), 1u);
    // The first back-off: a second, less up to half of it for the jitter.
    EXPECT_GE(post.timers[0].first, post.now + 500.0);
    EXPECT_LE(post.timers[0].first, post.now + 1000.0);

    post.FireTimer();
    ASSERT_EQ(post.posts.size(), 2u);
    EXPECT_EQ(BatchNumbers(post.posts[1].body), (std::vector<std::int64_t>{0, 1, 2, 3}));
    // The page leaves while that post is out: the same events go out a last time,
    // with one reported but not yet handed to the outbox.
    Report(*service, 1);
    ASSERT_TRUE(post.lastWords);
    EXPECT_EQ(BatchNumbers(post.lastWords()), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));

    post.posts[1].answered(200);
    ASSERT_EQ(post.posts.size(), 3u) << "what came after the answered batch goes next";
    EXPECT_EQ(BatchNumbers(post.posts[2].body), (std::vector<std::int64_t>{4}));
    post.posts[2].answered(204);
    EXPECT_EQ(post.posts.size(), 3u);
    EXPECT_EQ(post.lastWords(), "");
}

TEST_F(PageSenderTest, AnEarlierVisitsEventsGoFirstAndCallbacksOutlivingTheServiceReachNothing) {
    {
        auto first = Service();
        Report(*first, 2);
        first->SendImmediately();
        ASSERT_EQ(post.posts.size(), 1u);
        first->ReportEvent("e", {{"n", std::int64_t{added++}}});
        first->SendImmediately();  // still out: this one waits in the outbox
        post.posts[0].answered(500);
        ASSERT_EQ(post.timers.size(), 1u);
    }
    EXPECT_FALSE(post.lastWords) << "a service gone stops the leaving page's post";
    // The answer of its post and its timer come after it is gone.
    post.posts[0].answered(200);
    post.FireTimer();
    EXPECT_EQ(post.posts.size(), 1u);

    auto second = Service();
    ASSERT_EQ(post.posts.size(), 2u) << "the outbox an earlier visit left is sent at once";
    EXPECT_EQ(BatchNumbers(post.posts[1].body), (std::vector<std::int64_t>{0, 1, 2}));
}

}  // namespace
