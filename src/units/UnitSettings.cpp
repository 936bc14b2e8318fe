#include "units/UnitSettings.h"

#include <algorithm>
#include <cstddef>

int UnitSettings::Lookup(const std::vector<int>& table, int level) const {
    // The length of DamageByLevel counts the levels for every table. Content loading
    // guarantees equal, non-empty tables; the guards keep a hand-built record from
    // reading outside its table (a negative level reads level 0).
    const int count = static_cast<int>(DamageByLevel.size());
    if (table.empty() || count == 0) return 0;
    int index = std::min(level, count - 1);
    index = std::clamp(index, 0, static_cast<int>(table.size()) - 1);
    return table[static_cast<size_t>(index)];
}

int UnitSettings::ClampLevel(int level) const {
    const int count = static_cast<int>(DamageByLevel.size());
    return count == 0 ? 0 : std::clamp(level, 0, count - 1);
}

int UnitSettings::GetDamageByLevel(int level) const {
    return Lookup(DamageByLevel, level);
}
int UnitSettings::GetHealthByLevel(int level) const {
    return Lookup(HealthByLevel, level);
}
int UnitSettings::GetUpgradePrice(int level) const {
    return Lookup(UpgradePrice, level);
}
