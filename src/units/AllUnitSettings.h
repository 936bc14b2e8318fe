#pragma once
#include <vector>

#include "units/UnitType.h"

class UnitSettings;

// The soldier kinds' settings, looked up by kind.
class AllUnitSettings {
public:
    std::vector<const UnitSettings*> Units;

    // The first record of that kind, or none.
    const UnitSettings* GetUnitSettingsByType(::UnitType type) const;
};
