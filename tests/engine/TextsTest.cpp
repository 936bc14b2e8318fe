/*
 * Checks the text table: filling numbered places, lookup with English as the fallback, and
 * choosing a shipped language from a player's preferences. The installed tables and the current
 * language are static state of Texts, so the test that installs tables empties them again at its
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Texts.h"

using engine::Texts;

namespace {

// Collects warnings through a log sink for as long as it lives. The sink captures this, so the
// object must stay where it was built and remove the sink before lines is gone.
struct Warnings {
    Warnings() {
        id = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) lines.push_back(line);
        });
        engine::Log::SetStderrEnabled(false);
    }
    ~Warnings() {
        engine::Log::RemoveSink(id);
        engine::Log::SetStderrEnabled(true);
    }
    int id;
    std::vector<std::string> lines;
};

}  // namespace

TEST(TextsTest, FormatFillsNumberedPlacesAndLeavesTheRestAsWritten) {
    EXPECT_EQ(Texts::Format("{0} / {1}", {"3", "5"}), "3 / 5");
    EXPECT_EQ(Texts::Format("{1} before {0}", {"a", "b"}), "b before a");
    EXPECT_EQ(Texts::Format("{0}{0}", {"x"}), "xx");
    EXPECT_EQ(Texts::Format("{2} {x} {} {0", {"a"}), "{2} {x} {} {0") << "no argument, no place";
    EXPECT_EQ(Texts::Places("{1} of {0}, {1}"), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(Texts::Places("{a} {}").empty());
}

TEST(TextsTest, AKeyTheLanguageLacksReadsInEnglishAndAnUnknownLanguageSaysSoOnce) {
    Warnings warnings;
    Texts::Install({{"en", {{"play", "PLAY"}, {"quit", "QUIT"}}}, {"de", {{"play", "SPIELEN"}}}});
    ASSERT_TRUE(Texts::SetLanguage("de"));
    EXPECT_EQ(Texts::Get("play"), "SPIELEN");
    EXPECT_EQ(Texts::Get("quit"), "QUIT");
    EXPECT_TRUE(warnings.lines.empty());

    // Both calls fail and fall back to English, yet they leave one warning between them.
    EXPECT_FALSE(Texts::SetLanguage("xx"));
    EXPECT_FALSE(Texts::SetLanguage("xx"));
    EXPECT_EQ(Texts::Language(), "en");
    EXPECT_EQ(Texts::Get("play"), "PLAY");
    EXPECT_EQ(warnings.lines.size(), 1u);
    Texts::Install({});
}

TEST(TextsTest, MatchTakesTheExactRegionThenTheLanguagePreferenceByPreference) {
    const std::vector<std::string> shipped = {"en", "de", "pt-BR", "tr"};
    // PT_pt finds no pt-PT and settles for the same language, pt-BR, whatever the case or
    // separator. With en-GB before de, en wins although de would match exactly.
    const struct {
        std::vector<std::string> preferred;
        std::string match;
    } cases[] = {
        {{"pt-BR"}, "pt-BR"}, {{"pt"}, "pt-BR"},       {{"PT_pt"}, "pt-BR"}, {{"de_CH.UTF-8"}, "de"},
        {{"fr", "de"}, "de"}, {{"en-GB", "de"}, "en"}, {{"fr"}, ""},         {{""}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts::Match(c.preferred, shipped), c.match) << c.preferred.front();
}
