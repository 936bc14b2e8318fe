#include "ui/battle/UIUnitSquad.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "ui/battle/UIUnitSquadItem.h"
#include "units/UnitSettings.h"

namespace {
::UnitType KindOf(const SquadUnit& unit) {
    // Entries without settings count as NoType, so they share one counter.
    return unit.UnitSettings ? unit.UnitSettings->Type : ::UnitType::NoType;
}
}  // namespace

UIUnitSquadItem* UIUnitSquad::ItemOf(::UnitType type) const {
    for (const auto& [kind, item] : _itemsDict)
        if (kind == type) return item;
    return nullptr;
}

void UIUnitSquad::InitSquad(const std::deque<SquadUnit>& squad) {
    _itemsDict.clear();
    size_t slot = 0;
    // The reserve arrives shuffled; the counters keep the kinds' own order (the order of
    // the type numbers), so a counter stands where it stood last battle.
    std::vector<SquadUnit> ordered(squad.begin(), squad.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const SquadUnit& a, const SquadUnit& b) {
        return static_cast<int>(KindOf(a)) < static_cast<int>(KindOf(b));
    });
    for (const SquadUnit& unit : ordered) {
        const ::UnitType kind = KindOf(unit);
        if (UIUnitSquadItem* item = ItemOf(kind)) {
            item->Count += 1;
            item->RedrawCount(false);
            continue;
        }
        // More kinds than slots cannot be shown; the scene has a slot for every soldier kind.
        if (slot >= _items.size() || !_items[slot]) continue;
        UIUnitSquadItem* item = _items[slot++];
        _itemsDict.emplace_back(kind, item);
        if (unit.UnitSettings) item->SetIcon(unit.UnitSettings->Icon);
        item->Count = 1;
        item->RedrawCount(false);
    }
    for (UIUnitSquadItem* item : _items)
        if (item && item->Count == 0) item->gameObject().SetActive(false);
}

void UIUnitSquad::UpdateSquad(const std::deque<SquadUnit>& squad) {
    for (const auto& [kind, item] : _itemsDict) {
        // A kind that has left the squad stays mapped and is redrawn with 0, which makes its
        // counter shrink away.
        int count = 0;
        for (const SquadUnit& unit : squad)
            if (KindOf(unit) == kind) ++count;
        item->Count = count;
        item->RedrawCount(true);
    }
}
