#include "battle/UnitManager.h"

#include <algorithm>
#include <string>

#include "core/Extentions.h"
#include "engine/Log.h"
#include "squad/SquadManager.h"
#include "units/AllUnitSettings.h"

namespace {

// A saved entry can only have been written by the game, but a damaged save file
// must not make the battle try to allocate billions of soldiers: neither through
// one entry nor through many.
constexpr int MAX_SOLDIERS_PER_ENTRY = 10000;
constexpr size_t MAX_RESERVE = 10000;

}  // namespace

void UnitManager::InitSquad() {
    std::vector<SquadData> data;
    if (_squadManager) data = _squadManager->LoadSquad(_allUnitSettings);

    std::vector<SquadUnit> units;
    for (const SquadData& entry : data) {
        if (entry.Count <= 0) continue;
        const UnitSettings* settings =
            _allUnitSettings ? _allUnitSettings->GetUnitSettingsByType(entry.UnitType) : nullptr;
        if (!settings) {
            // A soldier without settings could not be put on the field; leave the kind out.
            engine::Log::Warning("Squad entry of unknown kind " +
                                 std::to_string(static_cast<int>(entry.UnitType)) +
                                 " left out of the battle");
            continue;
        }
        const SquadUnit soldier{settings, entry.Upgrade};
        const size_t room = MAX_RESERVE - units.size();
        const size_t count = static_cast<size_t>(std::min(entry.Count, MAX_SOLDIERS_PER_ENTRY));
        units.insert(units.end(), std::min(count, room), soldier);
        if (count > room) {
            engine::Log::Warning("The squad holds more soldiers than a battle's reserve of " +
                                 std::to_string(MAX_RESERVE) + "; the rest stay out of this battle");
            break;
        }
    }

    std::vector<SquadUnit> shuffled = Extentions::Shuffle(units);
    _squad.assign(shuffled.begin(), shuffled.end());
    OnSquadInit.Raise(_squad);
}

void UnitManager::InitSquad(const std::vector<SquadUnit>& units, bool useShuffle) {
    if (useShuffle) {
        std::vector<SquadUnit> shuffled = Extentions::Shuffle(units);
        _squad.assign(shuffled.begin(), shuffled.end());
    } else {
        _squad.assign(units.begin(), units.end());
    }
    OnSquadInit.Raise(_squad);
}

std::vector<SquadUnit> UnitManager::PickUnits(int count) {
    std::vector<SquadUnit> picked;
    while (count > 0 && !_squad.empty()) {
        picked.push_back(_squad.front());
        _squad.pop_front();
        --count;
    }
    OnSquadChange.Raise(_squad);
    return picked;
}
