/*
 * Decides which squad the player gets. LoadSquad returns the saved one if CanField accepts it,
 * else it copies the authored starting squad and saves the copy at once.
 */
#include "squad/SquadManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/SquadDataStorage.h"
#include "game/StartedSquadSettings.h"
#include "units/AllUnitSettings.h"

std::vector<SquadData> SquadManager::LoadSquad(const AllUnitSettings* known) {
    std::optional<std::vector<SquadData>> saved = SquadDataStorage::LoadData();
    // One usable entry is enough; the whole list is then returned, including entries that field
    // nobody.
    if (saved && CanField(*saved, known)) return *saved;
    // A squad without a single soldier could never win a battle again.
    if (saved && !saved->empty())
        engine::Log::Warning(
            "The saved squad has no soldier to field (every count is 0 or less, or every "
            "kind is unknown); the starting squad takes its place");
    if (!_startedSquad) {
        engine::Log::Error("the squad manager has no starting squad; the player has no soldiers");
        // Returns before any save, so the stored squad stays as it was.
        return {};
    }
    // A copy: editing the player's squad never changes the authored starting squad.
    std::vector<SquadData> squad = _startedSquad->Squads;
    SquadDataStorage::SaveData(squad);
    return squad;
}

bool SquadManager::CanField(const std::vector<SquadData>& squad, const AllUnitSettings* known) {
    return std::any_of(squad.begin(), squad.end(), [known](const SquadData& entry) {
        // The soldier kinds are taken as one unbroken run of the enum from Warrior to Mage;
        // without known, the settings lookup is skipped.
        return entry.Count > 0 && entry.UnitType >= ::UnitType::Warrior &&
               entry.UnitType <= ::UnitType::Mage && (!known || known->GetUnitSettingsByType(entry.UnitType));
    });
}

void SquadManager::SaveSquad(const std::vector<SquadData>& squad) {
    SquadDataStorage::SaveData(squad);
}
