#pragma once
#include <vector>

class LevelSettings;

// The authored levels in play order; entry i is played at saved level index i.
class AllLevelsSettings {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "All Levels Settings";
    static constexpr const char* MENU_PATH = "Krovela/All Levels";

    std::vector<const LevelSettings*> Levels;
};
