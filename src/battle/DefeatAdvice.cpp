/*
 * Builds the one line of advice for the defeat panel. Choose returns at the first case that fits,
 * and the lowest price found by its loop serves both the last choice and the coin count.
 */
#include "battle/DefeatAdvice.h"

#include <algorithm>
#include <climits>

#include "squad/SquadEditorController.h"
#include "squad/UISquadItem.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

DefeatAdvice DefeatAdvice::Choose(const std::vector<SquadData>& squad, const AllUnitSettings& settings,
                                  int money, double averageGroup) {
    if (const SquadData* cheapest = SquadEditorController::CheapestAffordable(squad, settings, money)) {
        const UnitSettings& unit = *settings.GetUnitSettingsByType(cheapest->UnitType);
        const int level = unit.ClampLevel(cheapest->Upgrade);
        // The arguments are gains, not totals: damage 10 now and 14 at the next level gives "4".
        return {"advice_upgrade_" + UISquadItem::NameKey(unit.Type),
                {std::to_string(unit.GetDamageByLevel(level + 1) - unit.GetDamageByLevel(level)),
                 std::to_string(unit.GetHealthByLevel(level + 1) - unit.GetHealthByLevel(level))}};
    }
    // The cheapest next level of all, affordable or not.
    long long cheapestPrice = LLONG_MAX;
    for (const SquadData& entry : squad) {
        const UnitSettings* unit = settings.GetUnitSettingsByType(entry.UnitType);
        if (!unit || SquadEditorController::IsAtMaxLevel(entry, *unit)) continue;
        cheapestPrice =
            std::min<long long>(cheapestPrice, unit->GetUpgradePrice(unit->ClampLevel(entry.Upgrade) + 1));
    }
    // LLONG_MAX still standing means no known unit has a next level, so there is no price to save
    // for.
    if (averageGroup < BIG_GROUP || cheapestPrice == LLONG_MAX) return {"advice_bigger_groups", {}};
    return {"advice_save_coins", {std::to_string(cheapestPrice - money)}};
}
