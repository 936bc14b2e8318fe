#pragma once
#include <vector>

#include "game/SquadData.h"

// The squad of a new player.
class StartedSquadSettings {
public:
    std::vector<SquadData> Squads;
};
