#pragma once
#include <string>
#include <vector>

#include "engine/Template.h"
#include "units/UnitType.h"

class Unit;

// One soldier kind: its names, pictures, template and per-level tables.
class UnitSettings {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "UnitSettings";
    static constexpr const char* MENU_PATH = "Krovela/Unit";

    ::UnitType Type = ::UnitType::NoType;
    std::string Name;
    // The template the player field makes soldiers of this kind from.
    engine::Template<Unit> Prefab;
    // Sprite keys of the kind's icon and of its squad editor panel background.
    std::string Icon;
    std::string Backgound;
    std::vector<int> DamageByLevel;
    std::vector<int> HealthByLevel;
    // Entry n is the price of going from level n - 1 to level n; entry 0 is never charged.
    std::vector<int> UpgradePrice;

    // The lookups clamp the level to the last entry, so a level past the table reads the top values.
    int GetDamageByLevel(int level) const;
    int GetHealthByLevel(int level) const;
    int GetUpgradePrice(int level) const;
    // The level inside the tables that the lookups read for level: a saved level
    // below 0 reads as 0, one past the top as the top.
    int ClampLevel(int level) const;

private:
    int Lookup(const std::vector<int>& table, int level) const;
};
