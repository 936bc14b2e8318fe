#pragma once
#include <vector>

#include "units/UnitType.h"

class UnitSettings;

// The soldier kinds' settings, looked up by kind.
class AllUnitSettings {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "All Unit Settings";
    static constexpr const char* MENU_PATH = "Krovela/All Units";

    std::vector<const UnitSettings*> Units;

    // The first record of that kind, or none.
    const UnitSettings* GetUnitSettingsByType(::UnitType type) const;
};
