// The one start every platform goes through: what it reads and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AnalyticsRecord.h"
#include "analytics/AnalyticsService.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "app/GameStart.h"
#include "content/GameContent.h"
#include "core/Sound.h"
#include "core/Vibration.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "engine/World.h"
#include "game/TempDataFolder.h"

namespace {

// The saved switches, read from disk as a fresh launch finds them.
void SaveSwitches(bool sound, bool vibration) {
    engine::SaveFile::SetBool(Sound::SOUND_ENABLED, sound);
    engine::SaveFile::SetBool(Vibration::VIBRATION_ENABLED, vibration);
    TempDataFolder::Restart();
}

TEST(GameStart, TheSavedSwitchesAreReadAndTheFirstSceneLoaded) {
    TempDataFolder data;
    // Each pass flips both switches, so a value left over from the pass before would be the wrong
    // one: the second pass expects sound on after the first had it off, and the third expects it
    // off again.
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        // The two are saved as opposites, so a start that read one switch's key for the other
        // would fail.
        SaveSwitches(on, !on);
        engine::World world;
        GameContent content;
        app::StartOptions options;
        options.scene = "SquadEditor";
        ASSERT_EQ(app::StartGame(world, content, options), "");
        EXPECT_EQ(world.ActiveSceneName(), "SquadEditor");
        EXPECT_EQ(Sound::IsEnabled(), on);
        EXPECT_EQ(Vibration::IsEnabled(), !on);
    }
    // Default options name no scene, and the start then picks Map. The world is a new one, so no
    // scene from the loop can answer for it.
    engine::World world;
    GameContent content;
    ASSERT_EQ(app::StartGame(world, content, {}), "");
    EXPECT_EQ(world.ActiveSceneName(), "Map");
}

TEST(GameStart, BrokenContentAndAnUnknownSceneAreOneLineAndNoSceneIsLoaded) {
    TempDataFolder data;
    const std::filesystem::path broken = data.Path() / "content";
    // The real content is copied and one file in the copy is cut off inside an array, so it no
    // longer parses while the source tree stays as it was.
    std::filesystem::copy(std::filesystem::path(KROVELA_SOURCE_DIR) / "content", broken,
                          std::filesystem::copy_options::recursive);
    std::ofstream(broken / "MainConfig.json", std::ios::trunc) << "{\"grid\": [";
    // An empty contentDir or scene leaves that option at its default. The text in says is how the
    // fault must begin.
    struct Case {
        std::string contentDir, scene, says;
    };
    for (const Case& c : {
             Case{broken.string(), "", "the content is broken, the game cannot start: "},
             // The registered scenes are listed, not a list written beside them.
             Case{"", "Nowhere", "unknown scene \"Nowhere\" (Battle, Map, ModelShowcase, SquadEditor)"},
         }) {
        // The same whether the content is read by the start or ahead of it (the page's way).
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(c.says + (ahead ? ", read ahead" : ""));
            engine::World world;
            GameContent content;
            app::StartOptions options;
            options.contentDir = c.contentDir;
            options.scene = c.scene;
            // Both passes read here, but only the ahead pass hands the result to StartGame; the
            // other gives it no result to go on from.
            const app::ReadContent read = app::ReadGameContent(content, options);
            // Only the broken folder is a fault of reading. An unknown scene reads without fault
            // and is refused later, by StartGame.
            EXPECT_EQ(read.fault.empty(), c.contentDir.empty()) << read.fault;
            const std::string fault = ahead ? app::StartGame(world, content, options, &read)
                                            : app::StartGame(world, content, options);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "begins with" test: 0 on a match, npos otherwise.
            EXPECT_EQ(fault.rfind(c.says, 0), 0u) << fault;
            EXPECT_EQ(fault.find('\n'), std::string::npos) << fault;
            EXPECT_EQ(world.ActiveSceneName(), "");
        }
    }
    // Read ahead and sound, the start goes on from it.
    engine::World world;
    GameContent content;
    app::StartOptions options;
    options.scene = "Battle";
    const app::ReadContent read = app::ReadGameContent(content, options);
    ASSERT_EQ(read.fault, "");
    ASSERT_EQ(app::StartGame(world, content, options, &read), "");
    EXPECT_EQ(world.ActiveSceneName(), "Battle");
}

// The platform's way to post and its name reach the analytics: a collector is
// asked of the platform's transport, and every event carries the name handed in.
TEST(GameStart, AnalyticsPostThroughThePlatformsTransportUnderItsName) {
    TempDataFolder data;
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    const std::string url = "http://127.0.0.1:9/?table=events";
    // An empty refusal means the URL is accepted, and an empty warns means that no warning at all
    // may be logged.
    struct Case {
        const char* name;
        bool hasTransport;
        std::string refusal;  // what the transport's check says
        bool made;
        std::string warns;
    };
    for (const Case& c : {
             Case{"a platform that posts", true, "", true, ""},
             Case{"a URL the platform refuses", true, "it is not a URL", false, "(it is not a URL)"},
             Case{"a platform with no way to post", false, "", false, "(this build has no way to post)"},
         }) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        std::string asked;
        bool made = false;
        app::StartOptions options;
        options.analyticsUrl = url;
        options.platformName = "web";
        // Without a transport both functions stay empty, which is how the options say that the
        // platform cannot post.
        if (c.hasTransport) {
            options.analytics.check = [&](const std::string& u) {
                asked = u;
                return c.refusal;
            };
            options.analytics.make = [&](std::filesystem::path folder, std::filesystem::path outbox,
                                         const std::string&) -> std::unique_ptr<AnalyticsService> {
                made = true;
                return std::make_unique<JsonLinesAnalyticsService>(std::move(folder), std::move(outbox));
            };
        }
        engine::World world;
        GameContent content;
        ASSERT_EQ(app::StartGame(world, content, options), "");
        EXPECT_EQ(asked, c.hasTransport ? url : "");
        EXPECT_EQ(made, c.made);
        if (c.warns.empty()) {
            // The message is built only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warns), std::string::npos) << warnings[0];
            EXPECT_EQ(warnings[0].find(url), std::string::npos) << "the URL may carry a password";
        }
        // Posted or kept on the device, an event is written under the platform's name.
        AnalyticsService::Current().ReportEvent("probe", {});
        AnalyticsService::Current().SendImmediately();
        std::ifstream in(data.Path() / "analytics" / "events.jsonl");
        // The cases share one data folder, so only the last line is taken as this case's event. If
        // the file is missing, last stays empty and the test stops before parsing.
        std::string line, last;
        while (std::getline(in, line)) last = line;
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(nlohmann::json::parse(last)["platform"], "web");
        AnalyticsService::SetCurrent(nullptr);
    }
    // The name is held for the whole process, so "web" would otherwise carry over into later
    // tests.
    AnalyticsRecord::SetPlatform("desktop");
    // The sink writes into the local warnings list, which is gone once this function returns.
    engine::Log::RemoveSink(sink);
}

}  // namespace
