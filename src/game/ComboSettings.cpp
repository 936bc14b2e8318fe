/*
 * Reads the bonus from the table, or from a formula outside it: six soldiers beyond the table give
 * (6 - 1) * 20 = 100.
 */
#include "game/ComboSettings.h"

#include <cstddef>

int ComboSettings::GetDamagePercent(int unitsCount) const {
    if (unitsCount >= 0 && unitsCount < static_cast<int>(DamagePercent.size()))
        return DamagePercent[static_cast<size_t>(unitsCount)];
    return (unitsCount - 1) * 20;
}
