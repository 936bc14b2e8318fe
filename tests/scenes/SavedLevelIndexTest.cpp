// One saved level index read by every part of the game: whatever the "Level" key holds,
// the map's marker, the level the battle plays, the HUD number, the analytics, the
// autoplay line and the index saved after a win all tell the same story.
#include <climits>
#include <sstream>

#include "battle/BattleController.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/testing/Harness.h"
#include "game/LevelDataStorage.h"
#include "map/MapController.h"
#include "map/MapMissionMarker.h"
#include "scenes/Autoplay.h"
#include "scenes/MapScene.h"
#include "support/BattleFixture.h"
#include "ui/battle/UILevelNumber.h"

namespace {

class SavedLevelIndexTest : public BattleFixture {
protected:
    // Writes the key as a damaged or old file could hold it, past the store's own writer.
    void StoreRaw(int value) {
        engine::Preferences::SetInt(LevelDataStorage::KEY_LEVEL, value);
        engine::Preferences::Save();
    }
    int Stored() { return engine::Preferences::GetInt(LevelDataStorage::KEY_LEVEL, -999); }
};

TEST_F(SavedLevelIndexTest, EveryReaderAgreesOnTheStoredIndex) {
    content = std::make_unique<GameContent>(GameScenes::LoadContent(ContentDir().string()));
    const int authored = static_cast<int>(content->AllLevels.Levels.size());
    ASSERT_GT(authored, 8);
    const auto& points = MapScene::MissionPoints();

    struct Case {
        int stored;
        int played;  // the index every reader sees
    };
    const int top = LevelDataStorage::MAX_LEVEL_INDEX;
    const Case cases[] = {{-5, 0},
                          {INT_MIN, 0},
                          {0, 0},
                          {7, 7},
                          {8, 8},
                          {authored - 1, authored - 1},
                          {authored, authored},
                          {INT_MAX, top},
                          {top, top}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        StoreRaw(c.stored);
        const std::string number = std::to_string(c.played + 1);

        harness = std::make_unique<engine::testing::Harness>();
        GameScenes::Register(harness->world(), *content);
        harness->LoadScene("Map");
        harness->Step(1);
        auto* map = World().FindObjectOfType<MapController>();
        ASSERT_TRUE(map && map->MissionMarker());
        EXPECT_EQ(map->MissionMarker()->transform().Position(),
                  points[static_cast<size_t>(c.played) % points.size()]);

        engine::testing::LogCapture log;
        harness->LoadScene("Battle");
        harness->Step(1);
        auto* manager = World().FindObjectOfType<GameManager>();
        auto* battle = World().FindObjectOfType<BattleController>();
        auto* hud = World().FindObjectOfType<UILevelNumber>();
        ASSERT_TRUE(manager && battle && hud && hud->_textNumber);
        EXPECT_EQ(manager->LevelIndex(), c.played);
        if (c.played < authored) {
            EXPECT_EQ(battle->CurrentLevel(), content->AllLevels.Levels[static_cast<size_t>(c.played)]);
        } else {
            ASSERT_NE(battle->CurrentLevel(), nullptr);
            EXPECT_EQ(battle->CurrentLevel()->StageCount(), 1) << "a generated level";
            EXPECT_EQ(battle->CurrentLevel()->FieldSize, glm::ivec2(4, 4));
        }
        EXPECT_EQ(hud->_textNumber->text, number);
        EXPECT_TRUE(log.Contains("'level_number': '" + number + "'"));
        EXPECT_EQ(Stored(), c.stored) << "reading writes nothing";

        manager->GameOver(true);
        harness->Step(1);
        EXPECT_EQ(Stored(), c.played < top ? c.played + 1 : top) << "the settlement's next index";
        EXPECT_EQ(LevelDataStorage::LoadData(), LevelDataStorage::NextIndex(c.played));

        // The bot's report names the same level (played from the same stored value).
        StoreRaw(c.stored);
        harness->LoadScene("Map");
        harness->Step(1);
        std::ostringstream out;
        Autoplay::Run(World(), 1, out);
        EXPECT_EQ(out.str().rfind("battle 1: level " + number + ",", 0), 0u) << out.str();
        harness.reset();
    }
}

}  // namespace
