#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "game/SquadUnit.h"
#include "units/UnitType.h"

class UIUnitSquadItem;

// The reserve counters of the HUD, one per soldier kind in the order the kinds first
// appear in the reserve.
class UIUnitSquad : public engine::Component {
public:
    // Authored in the scene or template.
    std::vector<UIUnitSquadItem*> _items;

    void InitSquad(const std::deque<SquadUnit>& squad);
    void UpdateSquad(const std::deque<SquadUnit>& squad);

    // The counter showing a kind, or none.
    UIUnitSquadItem* ItemOf(::UnitType type) const;

private:
    // Kind to counter, in the order the kinds were mapped.
    std::vector<std::pair<::UnitType, UIUnitSquadItem*>> _itemsDict;
};
