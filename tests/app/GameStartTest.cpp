// The one start every platform goes through: what it reads and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameStart.h"
#include "content/GameContent.h"
#include "core/Sound.h"
#include "core/Vibration.h"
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
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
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
    engine::World world;
    GameContent content;
    ASSERT_EQ(app::StartGame(world, content, {}), "");
    EXPECT_EQ(world.ActiveSceneName(), "Map");
}

TEST(GameStart, BrokenContentAndAnUnknownSceneAreOneLineAndNoSceneIsLoaded) {
    TempDataFolder data;
    const std::filesystem::path broken = data.Path() / "content";
    std::filesystem::copy(std::filesystem::path(KROVELA_SOURCE_DIR) / "content", broken,
                          std::filesystem::copy_options::recursive);
    std::ofstream(broken / "MainConfig.json", std::ios::trunc) << "{\"grid\": [";
    struct Case {
        std::string contentDir, scene, says;
    };
    for (const Case& c : {
             Case{broken.string(), "", "the content is broken, the game cannot start: "},
             // The registered scenes are listed, not a list written beside them.
             Case{"", "Nowhere", "unknown scene \"Nowhere\" (Battle, Map, ModelShowcase, SquadEditor)"},
         }) {
        SCOPED_TRACE(c.says);
        engine::World world;
        GameContent content;
        app::StartOptions options;
        options.contentDir = c.contentDir;
        options.scene = c.scene;
        const std::string fault = app::StartGame(world, content, options);
        EXPECT_EQ(fault.rfind(c.says, 0), 0u) << fault;
        EXPECT_EQ(fault.find('\n'), std::string::npos) << fault;
        EXPECT_EQ(world.ActiveSceneName(), "");
    }
}

}  // namespace
