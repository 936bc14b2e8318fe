#pragma once
#include <vector>

// Combo bonus in percent, indexed by the number of soldiers in the attacking group.
class ComboSettings {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "ComboSettings";
    static constexpr const char* MENU_PATH = "Krovela/Combo";

    std::vector<int> DamagePercent;

    // Past the end of the table the bonus grows by 20 per soldier after the first.
    int GetDamagePercent(int unitsCount) const;
};
