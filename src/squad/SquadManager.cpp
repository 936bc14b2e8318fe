#include "squad/SquadManager.h"

#include "engine/Log.h"
#include "game/SquadDataStorage.h"
#include "game/StartedSquadSettings.h"

std::vector<SquadData> SquadManager::LoadSquad() {
    std::optional<std::vector<SquadData>> saved = SquadDataStorage::LoadData();
    if (saved && !saved->empty()) return *saved;
    if (!_startedSquad) {
        engine::Log::Error("the squad manager has no starting squad; the player has no soldiers");
        return {};
    }
    // A copy: editing the player's squad never changes the authored starting squad.
    std::vector<SquadData> squad = _startedSquad->Squads;
    SquadDataStorage::SaveData(squad);
    return squad;
}

void SquadManager::SaveSquad(const std::vector<SquadData>& squad) {
    SquadDataStorage::SaveData(squad);
}
