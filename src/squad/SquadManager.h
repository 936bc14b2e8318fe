#pragma once
#include <vector>

#include "engine/Component.h"
#include "game/SquadData.h"

class AllUnitSettings;
class StartedSquadSettings;

// Hands the player's squad to the scene; on first use (or when the saved squad is
// missing, empty or unreadable) the starting squad becomes the saved squad.
class SquadManager : public engine::Component {
public:
    // Authored in the scene or template.
    const StartedSquadSettings* _startedSquad = nullptr;

    // The saved squad, as the caller's own list (edit it, then save it whole).
    // With the unit settings given, a kind they do not know fields no soldier either.
    std::vector<SquadData> LoadSquad(const AllUnitSettings* known = nullptr);
    void SaveSquad(const std::vector<SquadData>& squad);
    // True when the squad holds at least one soldier of a soldier kind.
    static bool CanField(const std::vector<SquadData>& squad, const AllUnitSettings* known = nullptr);
};
