/*
 * Checks that each scene load raises the close event once, at the call, and that the new scene is
 * built only when the frame runs. Scene builders and the close handler write into one shared list,
 * so its order is the order of events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "game/GlobalConstants.h"
#include "game/SceneController.h"

namespace {

struct SceneLoad {
    std::function<void()> load;
    const char* scene;
};

}  // namespace

TEST(SceneControllerTest, EveryLoadAnnouncesTheCloseOnceBeforeTheNewSceneIsBuilt) {
    engine::World world;
    std::vector<std::string> events;
    for (const char* name :
         {GlobalConstants::SCENE_MAP, GlobalConstants::SCENE_BATTLE, GlobalConstants::SCENE_SQUAD_EDITOR})
        world.RegisterScene(name, [&events, name](engine::World&) { events.push_back(name); });
    // Its address identifies the handler. The event is static and outlives this test, while the
    // handler refers to a local list, so it is removed by that key at the end.
    int key = 0;
    SceneController::OnSceneClose.Add([&] { events.push_back("close"); }, &key);

    const SceneLoad loads[] = {
        {SceneController::LoadBattleScene, "Battle"},
        {SceneController::LoadSquadEditorScene, "SquadEditor"},
        {SceneController::LoadMapScene, "Map"},
    };
    for (const SceneLoad& step : loads) {
        events.clear();
        step.load();
        EXPECT_EQ(events, std::vector<std::string>{"close"})
            << step.scene << ": the load waits for the frame's end";
        world.Frame(1.0f / 60);
        EXPECT_EQ(events, (std::vector<std::string>{"close", step.scene}));
        EXPECT_EQ(world.ActiveSceneName(), step.scene);
    }
    SceneController::OnSceneClose.Remove(static_cast<const void*>(&key));
}
