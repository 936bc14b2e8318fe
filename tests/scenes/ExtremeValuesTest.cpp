// Saved and authored values at the edges of their range, played through a real
// battle by the bot and through the real squad editor by taps: every battle ends,
// nothing overflows (the sanitizer build stops at the first undefined operation).
#include <algorithm>
#include <climits>
#include <fstream>
#include <regex>
#include <string>

#include "battle/BattleBot.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/SquadDataStorage.h"
#include "scenes/Autoplay.h"
#include "squad/UISquadDetails.h"
#include "squad/UISquadItem.h"
#include "squad/UIUnitLevel.h"
#include "support/BattleFixture.h"

namespace {

// A squad of every soldier kind, each entry with the given count and upgrade.
std::string Squad(long long count, long long upgrade) {
    std::string list;
    for (int kind = 1; kind <= 4; ++kind)
        list += std::string(kind > 1 ? "," : "") + "{\"UnitType\":" + std::to_string(kind) +
                ",\"Count\":" + std::to_string(count) + ",\"Upgrade\":" + std::to_string(upgrade) + "}";
    return "{\"list\":[" + list + "]}";
}

class ExtremeValuesTest : public BattleFixture {
protected:
    // Plays one battle to its end and then taps every card and upgrade button of the editor.
    void PlayBattleAndEditor(const std::string& what) {
        SCOPED_TRACE(what);
        StartBattle();
        const Autoplay::Result result = Autoplay::PlayOne(World());
        EXPECT_TRUE(result.finished) << "the battle ended";

        harness->LoadScene("SquadEditor");
        harness->Step(1);
        for (UISquadItem* item : World().FindObjectsOfType<UISquadItem>()) {
            harness->TapOn(item->gameObject());
            harness->StepSeconds(0.6);
            auto* details = World().FindObjectOfType<UISquadDetails>();
            ASSERT_TRUE(details);
            for (int i = 0; i < 3; ++i) harness->TapOn(details->_upgradeButton->gameObject());
            // The level shown is one of the kind's levels, whatever was saved.
            const int shown = std::stoi(item->_level->_level->text);
            EXPECT_GE(shown, 1);
            EXPECT_LE(shown, static_cast<int>(item->_unitSettings->UpgradePrice.size()));
            harness->TapOn(*World().Find("CloseButton"));
            harness->StepSeconds(0.6);
        }
    }

    // Replaces every match of pattern in a copied content file.
    void Author(const std::string& file, const std::string& pattern, const std::string& replacement) {
        std::ifstream in(ContentDir() / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(ContentDir() / file) << std::regex_replace(text, std::regex(pattern), replacement);
    }
};

TEST_F(ExtremeValuesTest, SavedLevelCountsAndUpgradesAtTheirEdges) {
    const std::string big = std::to_string(INT_MAX);
    std::string manyEntries = "{\"list\":[";
    for (int i = 0; i < 20000; ++i)
        manyEntries += std::string(i ? "," : "") + "{\"UnitType\":" + std::to_string(1 + i % 4) +
                       ",\"Count\":" + big + ",\"Upgrade\":0}";
    manyEntries += "]}";

    struct Case {
        const char* what;
        std::string squad;
        const char* logged;  // a line the load must write, or none
        int level = 1;
    };
    const Case cases[] = {
        {"Upgrade -1", Squad(5, -1), nullptr},
        {"Upgrade 0", Squad(5, 0), nullptr},
        {"Upgrade 2^31-1", Squad(5, INT_MAX), nullptr},
        {"Count -1", Squad(-1, 0), "the starting squad takes its place"},
        {"Count 0", Squad(0, 0), "the starting squad takes its place"},
        {"Count 2^31-1", Squad(INT_MAX, 0), "stay out of this battle"},
        {"unknown kinds only", "{\"list\":[{\"UnitType\":0,\"Count\":5},{\"UnitType\":9,\"Count\":5}]}",
         "the starting squad takes its place"},
        {"20,000 entries of count 2^31-1", manyEntries, "stay out of this battle"},
        {"Level -1", Squad(5, 0), nullptr, -1},
        {"Level 0", Squad(5, 0), nullptr, 0},
        {"Level 2^31-1", Squad(5, 0), nullptr, INT_MAX},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        SetSquad(c.squad);
        engine::testing::LogCapture log;
        PlayBattleAndEditor(c.what);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        }
        harness.reset();
        engine::Preferences::Reset();
    }
}

TEST_F(ExtremeValuesTest, StarterSquadTakesThePlaceOfOneThatCannotField) {
    SetLevel(1);
    SetSquad(Squad(0, 0));
    StartBattle();
    auto saved = SquadDataStorage::LoadData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, content->StartedSquad.Squads) << "and it is saved in its place";
}

TEST_F(ExtremeValuesTest, AuthoredDamageAndComboAtTheirEdges) {
    struct Case {
        const char* what;
        const char* damage;   // every DamageByLevel entry of every soldier kind
        const char* percent;  // every combo percent
    };
    for (const Case& c :
         {Case{"damage 100,000,000", "100000000", nullptr}, Case{"damage 2^31-1", "2147483647", nullptr},
          Case{"combo 2^31-1", nullptr, "2147483647"},
          Case{"damage and combo 2^31-1", "2147483647", "2147483647"}}) {
        for (const char* kind : {"warrior", "archer", "knight", "mage"}) {
            std::ifstream in(std::filesystem::path(KROVELA_SOURCE_DIR) / "content/units" /
                             (std::string(kind) + ".json"));
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(ContentDir() / "units" / (std::string(kind) + ".json")) << text;
            if (c.damage) {
                // As many entries as the shipped table has, so its length still matches the others'.
                const size_t from = text.find("\"DamageByLevel\"");
                const auto levels =
                    std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                               text.begin() + static_cast<std::ptrdiff_t>(text.find(']', from)), ',') +
                    1;
                std::string entries = c.damage;
                for (int n = 1; n < levels; ++n) entries += std::string(", ") + c.damage;
                Author(std::string("units/") + kind + ".json", R"("DamageByLevel": \[[^\]]*\])",
                       "\"DamageByLevel\": [" + entries + "]");
            }
        }
        if (c.percent)
            std::ofstream(ContentDir() / "ComboSettings.json")
                << "{\"DamagePercent\": [0, " << c.percent << ", " << c.percent << ", " << c.percent << "]}";
        SetLevel(3);
        SetSquad(Squad(12, 5));
        PlayBattleAndEditor(c.what);

        // The bot that ranks groups by their damage adds the strongest up too.
        harness->LoadScene("Battle");
        harness->Step(2);
        auto* stage = World().FindObjectOfType<StageController>();
        auto* field = World().FindObjectOfType<PlayerField>();
        ASSERT_TRUE(stage && field);
        BattleBot bot(*stage, *field, nullptr, &content->Combo, BattleBot::Options{true});
        EXPECT_TRUE(bot.ChooseCell()) << c.what;
        harness.reset();
        engine::Preferences::Reset();
    }
}

}  // namespace
