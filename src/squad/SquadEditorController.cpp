/*
 * Keeps the list of squad entries while the editor is open and carries out upgrades. Start loads
 * the list and announces each entry through OnSquadChange; clicks on items and on the upgrade
 * button then arrive as notifications that carry a unit type. Each handler looks the type up in
 * the list and in the settings, and does nothing if either lacks it. A purchase changes the entry
 * in place, saves the balance and the list, then announces the changed entry.
 */
#include "squad/SquadEditorController.h"

#include <algorithm>

#include "engine/Preferences.h"
#include "game/MoneyDataStorage.h"
#include "game/SceneController.h"
#include "game/SquadDataStorage.h"
#include "squad/MoneyController.h"
#include "squad/SquadManager.h"
#include "squad/UISquadDetails.h"
#include "squad/UISquadItem.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

void SquadEditorController::OnEnable() {
    // Registered with this as the key, which OnDisable uses to remove the handlers again.
    UISquadItem::OnClick.Add([this](::UnitType type) { OnClickSquadItem(type); }, this);
    UISquadDetails::OnClickUpgrade.Add([this](::UnitType type) { OnClickUpgrade(type); }, this);
}

void SquadEditorController::OnDisable() {
    UISquadItem::OnClick.Remove(static_cast<const void*>(this));
    UISquadDetails::OnClickUpgrade.Remove(static_cast<const void*>(this));
}

void SquadEditorController::Start() {
    LoadSquad();
}

void SquadEditorController::LoadSquad() {
    // Without a manager the list is empty and nothing is announced.
    _squads = _squadManager ? _squadManager->LoadSquad(_allUnitSettings) : std::vector<SquadData>{};
    // A copy per entry: a handler never keeps a reference into the list.
    for (const SquadData entry : _squads) OnSquadChange.Raise(entry);
}

// The pointer leads into _squads and holds until LoadSquad replaces the list; null means the squad
// has no such unit.
SquadData* SquadEditorController::FindEntry(::UnitType unitType) {
    auto it = std::find_if(_squads.begin(), _squads.end(),
                           [&](const SquadData& d) { return d.UnitType == unitType; });
    return it == _squads.end() ? nullptr : &*it;
}

bool SquadEditorController::IsAtMaxLevel(const SquadData& squadData, const UnitSettings& unitSettings) {
    // With 5 prices the levels run from 0 to 4: level 4 gives 5 >= 5 and is the top, level 3 gives
    // 4 and can still rise. The sum is made in long long so it cannot overflow.
    return static_cast<long long>(unitSettings.ClampLevel(squadData.Upgrade)) + 1 >=
           static_cast<long long>(unitSettings.UpgradePrice.size());
}

const SquadData* SquadEditorController::CheapestAffordable(const std::vector<SquadData>& squads,
                                                           const AllUnitSettings& settings, int money,
                                                           int* price) {
    const SquadData* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const SquadData& entry : squads) {
        const UnitSettings* unit = settings.GetUnitSettingsByType(entry.UnitType);
        if (!unit || IsAtMaxLevel(entry, *unit)) continue;
        const int p = unit->GetUpgradePrice(unit->ClampLevel(entry.Upgrade) + 1);
        // The strict comparison keeps the earlier entry on a tie: with 50 to spend and prices 40,
        // 30 and 30, the second entry is returned. If nothing qualifies, the result is null and
        // the price 0.
        if (p <= money && (!cheapest || p < cheapestPrice)) {
            cheapest = &entry;
            cheapestPrice = p;
        }
    }
    if (price) *price = cheapestPrice;
    return cheapest;
}

void SquadEditorController::OnClickSquadItem(::UnitType unitType) {
    SquadData* entry = FindEntry(unitType);
    const UnitSettings* settings =
        _allUnitSettings ? _allUnitSettings->GetUnitSettingsByType(unitType) : nullptr;
    // A kind the squad or the settings do not know has nothing to show.
    if (!entry || !settings || !_squadDetails) return;
    _squadDetails->Open(*entry, settings);
}

void SquadEditorController::OnClickUpgrade(::UnitType unitType) {
    SquadData* entry = FindEntry(unitType);
    const UnitSettings* settings =
        _allUnitSettings ? _allUnitSettings->GetUnitSettingsByType(unitType) : nullptr;
    MoneyController* money = MoneyController::Instance();
    if (!entry || !settings || !money) return;
    // The top level is never bought past, whoever asks: the saved level must stay
    // inside the kind's tables.
    if (IsAtMaxLevel(*entry, *settings)) return;
    // A damaged saved level buys on from the level the battle plays.
    const int level = settings->ClampLevel(entry->Upgrade);
    // Prices are indexed by the level to be reached, so going from 2 to 3 costs the price at 3.
    const int price = settings->GetUpgradePrice(level + 1);
    // This is the check that SpendMoney leaves to its callers.
    if (money->Amount() < price) return;

    {
        // The price and the upgrade are saved together: never money spent for nothing.
        engine::Preferences::SaveGroup purchase;
        // The order matters: the balance is saved after spending and the list after the level is
        // raised, so both hold the new values.
        money->SpendMoney(price);
        MoneyDataStorage::Save(money->Amount());
        entry->Upgrade = level + 1;
        SquadDataStorage::SaveData(_squads);
    }
    // Copied for the same reason as in LoadSquad, and announced after the save group has closed.
    const SquadData changed = *entry;
    OnSquadChange.Raise(changed);
}

void SquadEditorController::LoadBattleScene() {
    SceneController::LoadMapScene();
}
