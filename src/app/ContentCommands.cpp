/*
 * Thin wrappers that connect the content report to the standard streams and supply the drawable
 * names or the saved level index.
 */
#include "app/ContentCommands.h"

#include <iostream>

#include "content/ContentReport.h"
#include "engine/DataFolder.h"
#include "game/LevelDataStorage.h"
#include "scenes/GameScenes.h"

int RunContentCheck(const std::string& dir) {
    return ContentReport::Check(dir, std::cout, std::cerr, GameScenes::DrawableNames());
}

int RunLevelShow(const std::string& dir, std::optional<int> index, const std::string& dataFolder) {
    if (!index) {
        // The level the player would play next, as the battle reads it.
        if (!dataFolder.empty()) engine::DataFolder::SetPath(dataFolder);
        // Read after SetPath, so that a folder given by the caller is in effect.
        index = LevelDataStorage::LoadData();
    }
    return ContentReport::ShowLevel(dir, *index, std::cout, std::cerr);
}
