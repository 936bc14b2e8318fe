#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/SquadData.h"

// The saved squad, as the JSON text {"list":[{"UnitType":1,"Count":3,"Upgrade":1},...]}.
class SquadDataStorage {
public:
    static constexpr const char* KEY_SQUAD = "Squad";

    // The saved squad; none when nothing is saved or the text cannot be read.
    static std::optional<std::vector<SquadData>> LoadData();
    static void SaveData(const std::vector<SquadData>& squad);

    // The text form (members in this order, no white space).
    static std::string SerializeSquad(const std::vector<SquadData>& squad);
    // None for an empty or unreadable text (silently: an unreadable squad is
    // replaced by the starting squad); members missing from an entry read as 0.
    static std::optional<std::vector<SquadData>> DeserializeSquad(const std::string& json);
};
