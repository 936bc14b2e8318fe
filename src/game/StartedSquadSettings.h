#pragma once
#include <vector>

#include "game/SquadData.h"

// The squad of a new player.
class StartedSquadSettings {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "Started Squad";
    static constexpr const char* MENU_PATH = "Krovela/Started Squad";

    std::vector<SquadData> Squads;
};
