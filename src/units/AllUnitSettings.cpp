/*
 * Scans the list in order, skipping null entries; callers must be ready for a null result.
 */
#include "units/AllUnitSettings.h"

#include "units/UnitSettings.h"

const UnitSettings* AllUnitSettings::GetUnitSettingsByType(::UnitType type) const {
    for (const UnitSettings* settings : Units)
        if (settings && settings->Type == type) return settings;
    return nullptr;
}
