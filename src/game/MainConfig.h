#pragma once
#include <string>
#include <vector>

#include "engine/Template.h"

class EnemyUnit;

// Game-wide settings: a new player's money, the enemy pool of generated levels and
// the analytics collector.
class MainConfig {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "Main Config";
    static constexpr const char* MENU_PATH = "Krovela/Main Config";

    int InitialMoney() const { return _initialMoney; }
    const std::vector<engine::Template<EnemyUnit>>& EnemyUnitList() const { return _enemyUnitList; }
    // Where analytics events are posted; empty: nowhere (they stay on the device).
    const std::string& AnalyticsUrl() const { return _analyticsUrl; }

    // Authored in the content.
    int _initialMoney = 0;
    std::vector<engine::Template<EnemyUnit>> _enemyUnitList;
    std::string _analyticsUrl;
};
