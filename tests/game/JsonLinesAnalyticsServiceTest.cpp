#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsService.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"

namespace {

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

    AnalyticsEvents::SendEventLevelStart(4);  // the default service
    AnalyticsEvents::SendEventLevelFinished(4, false, false, 3);
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u) << "written when sent, not when the service goes";

    nlohmann::ordered_json first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "level_start");
    EXPECT_EQ(first["parameters"].dump(), R"({"level_number":5,"level_name":"05_level"})");
    EXPECT_TRUE(first["time"].is_string());
    nlohmann::ordered_json second = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(second["parameters"].dump(),
              R"({"level_number":5,"level_name":"05_level","result":"lose","time":3})");

    // A new session appends.
    AnalyticsService::SetCurrent(nullptr);
    AnalyticsEvents::SendEventLevelTutorial(1, "carMovement");
    EXPECT_EQ(Lines(file).size(), 3u);
    engine::Log::SetStderrEnabled(true);
}

TEST(JsonLinesAnalyticsServiceTest, BuffersUntilSentAndReportsAnUnwritableFileOnce) {
    TempDataFolder data;
    const auto file = data.Path() / "events.jsonl";
    {
        JsonLinesAnalyticsService service(file);
        service.ReportEvent("a", {{"n", std::int64_t{1}}});
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_NE(service.Pending().find("\"event\":\"a\""), std::string::npos);
    }
    EXPECT_EQ(Lines(file).size(), 1u) << "flushed when the service goes away";

    std::ofstream(data.Path() / "blocker") << "";
    int warnings = 0;
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& l) {
        if (l.find("analytics events cannot be recorded") != std::string::npos) ++warnings;
    });
    engine::Log::SetStderrEnabled(false);
    JsonLinesAnalyticsService blocked(data.Path() / "blocker" / "events.jsonl");
    for (int i = 0; i < 3; ++i) {
        blocked.ReportEvent("a", {});
        blocked.SendImmediately();
    }
    EXPECT_TRUE(blocked.Pending().empty()) << "nothing piles up";
    engine::Log::RemoveSink(sink);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(warnings, 1);
}
