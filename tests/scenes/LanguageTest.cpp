// The game in each of its languages: the settings switch turns every visible text
// into the chosen language's, and the choice outlives a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/StringTables.h"
#include "core/Language.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"
#include "engine/Text.h"
#include "engine/Texts.h"
#include "engine/World.h"
#include "support/BattleFixture.h"
#include "ui/settings/UISettingsPanel.h"

namespace {

class LanguageTest : public BattleFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        Language::SetDevicePreferences({});
        BattleFixture::TearDown();
    }

    // A fresh start of the game on the scene: content read, scenes registered.
    void Launch(const std::string& scene) {
        harness.reset();
        content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
        harness = std::make_unique<engine::testing::Harness>();
        harness->SetScreenSize(glm::vec2(1080.0f, 1920.0f));
        GameScenes::Register(harness->world(), *content);
        harness->LoadScene(scene);
        harness->Step(2);
    }

    // Every text on screen that comes from the tables reads the language's own
    // words; returns how many there were.
    int ExpectAllIn(const std::string& code) {
        int keyed = 0;
        for (engine::Text* t : World().FindObjectsOfType<engine::Text>()) {
            if (t->Key().empty()) continue;
            ++keyed;
            const std::string* own = engine::Texts::Find(code, t->Key());
            EXPECT_NE(own, nullptr) << code << " lacks \"" << t->Key() << "\"";
            if (own) {
                EXPECT_EQ(t->text, *own) << t->gameObject().Name() << " (\"" << t->Key() << "\")";
            }
            EXPECT_FALSE(t->text.empty()) << t->Key();
        }
        return keyed;
    }

    // What the visible texts say, each with its key.
    std::vector<std::pair<std::string, std::string>> Visible() {
        std::vector<std::pair<std::string, std::string>> out;
        for (engine::Text* t : World().FindObjectsOfType<engine::Text>())
            if (!t->Key().empty()) out.emplace_back(t->Key(), t->text);
        return out;
    }
};

TEST_P(LanguageTest, TheSettingsSwitchChangesEveryVisibleTextAndSurvivesARestart) {
    const std::string code = GetParam();
    Launch("Map");
    ASSERT_EQ(Language::Current(), "en") << "a device that says nothing gets English";
    auto* panel = World().FindObjectOfType<UISettingsPanel>();
    ASSERT_NE(panel, nullptr);
    harness->TapOn(panel->_openButtons[0]->gameObject());
    ASSERT_TRUE(panel->IsOpen());
    const auto english = Visible();
    ASSERT_GT(english.size(), 5u);

    // Round the languages, as a player taps, until the wanted one shows.
    for (size_t taps = 0; Language::Current() != code && taps < 10; ++taps)
        harness->TapOn(panel->_language.button->gameObject());
    ASSERT_EQ(Language::Current(), code);
    EXPECT_EQ(panel->_language.state->text, *engine::Texts::Find(code, "language_name"));
    EXPECT_EQ(ExpectAllIn(code), static_cast<int>(english.size()));
    // Words that are the same in both languages are rare; most must have changed.
    size_t changed = 0;
    const auto now = Visible();
    for (size_t i = 0; i < now.size() && i < english.size(); ++i)
        changed += now[i].second != english[i].second;
    EXPECT_GE(changed * 2, now.size()) << "most of what shows is in the new language";

    // A restart: the choice is read back before the first scene is built.
    engine::SaveFile::Reset();
    Language::SetDevicePreferences({"en-US"});  // the device's own wish yields to the player's
    for (const char* scene : {"Map", "SquadEditor", "Battle"}) {
        Launch(scene);
        EXPECT_EQ(Language::Current(), code) << scene;
        EXPECT_GE(ExpectAllIn(code), 2) << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageTest, ::testing::Values("es", "pt-BR", "de", "fr", "ru", "tr"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

class DeviceLanguageTest : public LanguageTest {};

// The device's list, most wanted first, against the shipped tables.
TEST_F(DeviceLanguageTest, TheFirstShippedLanguageOfTheDeviceIsSpokenElseEnglish) {
    const struct {
        std::vector<std::string> device;
        std::string spoken;
    } cases[] = {
        {{"de-AT", "en"}, "de"},
        {{"pt-PT"}, "pt-BR"},        // Portuguese of another region reads the Brazilian table
        {{"pt_BR.UTF-8"}, "pt-BR"},  // a POSIX locale name
        {{"ja-JP", "tr-TR"}, "tr"},  // the first the game ships
        {{"ja-JP"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        engine::SaveFile::DeleteKey(Language::KEY);
        Language::SetDevicePreferences(c.device);
        Launch("Map");
        EXPECT_EQ(Language::Current(), c.spoken) << (c.device.empty() ? "none" : c.device.front());
        ExpectAllIn(c.spoken);
    }
}

class BrokenTableTest : public LanguageTest {
protected:
    std::vector<std::string> Warnings(const std::string& scene) {
        std::vector<std::string> lines;
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) lines.push_back(line);
        });
        Launch(scene);
        harness->Step(30);
        engine::Log::RemoveSink(sink);
        return lines;
    }
};

TEST_F(BrokenTableTest, ABrokenTableOfTheChosenLanguageReadsEnglishWithOneWarning) {
    std::ofstream(ContentDir() / "strings" / "de.json") << "{\"level\": \"LEVEL\",";
    engine::SaveFile::SetString(Language::KEY, "de");
    const auto warnings = Warnings("Map");
    EXPECT_EQ(Language::Current(), "en");
    EXPECT_EQ(ExpectAllIn("en"), 5) << "the map's hint (three lines), squad button and level caption";
    ASSERT_EQ(warnings.size(), 2u) << "one for the table, one for the language it leaves out";
    EXPECT_NE(warnings[0].find("de.json: not valid JSON"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"de\""), std::string::npos) << warnings[1];
}

TEST_F(BrokenTableTest, AKeyTheLanguageLacksShowsTheEnglishTextNeverTheKey) {
    nlohmann::json de;
    std::ifstream(ContentDir() / "strings" / "de.json") >> de;
    de.erase("squad");
    de["settings"] = "EINSTELLUNGEN {0}";  // a place English lacks: the English text stands in
    std::ofstream(ContentDir() / "strings" / "de.json") << de.dump();
    engine::SaveFile::SetString(Language::KEY, "de");
    Warnings("Map");
    ASSERT_EQ(Language::Current(), "de");
    int squad = 0;
    for (engine::Text* t : World().FindObjectsOfType<engine::Text>(true)) {
        if (t->Key() == "squad") {
            EXPECT_EQ(t->text, "SQUAD");
            ++squad;
        }
        if (t->Key() == "settings") {
            EXPECT_EQ(t->text, "SETTINGS");
        }
        if (t->Key() == "drag_to_drive") {
            EXPECT_EQ(t->text, "ZIEHEN ZUM FAHREN");
        }
    }
    EXPECT_EQ(squad, 1);
}

}  // namespace
