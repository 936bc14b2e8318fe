#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/EnemyTemplateData.h"
#include "engine/Template.h"
#include "engine/Texts.h"
#include "game/AllLevelsSettings.h"
#include "game/ComboSettings.h"
#include "game/LevelSettings.h"
#include "game/MainConfig.h"
#include "game/StartedSquadSettings.h"
#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

class EnemyUnit;

// Everything read from the content folder. The records refer to each other by
// pointer, so the whole is move-only: moving it keeps every pointer valid.
class GameContent {
public:
    GameContent() = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;
    GameContent(GameContent&&) = default;
    GameContent& operator=(GameContent&&) = default;

    std::vector<std::unique_ptr<UnitSettings>> UnitRecords;
    AllUnitSettings AllUnits;
    std::vector<std::unique_ptr<LevelSettings>> LevelRecords;
    AllLevelsSettings AllLevels;
    MainConfig Config;
    ComboSettings Combo;
    StartedSquadSettings StartedSquad;
    // In the order of the enemy list.
    std::vector<EnemyTemplateData> EnemyTemplates;
    // The player-facing texts by language code ("en" always there).
    std::map<std::string, engine::Texts::Table> Strings;

    // None when no template of that name exists.
    const EnemyTemplateData* FindEnemyData(const std::string& name) const;
    engine::Template<EnemyUnit> FindEnemyTemplate(const std::string& name) const;
    void AddEnemyTemplate(const std::string& name, engine::Template<EnemyUnit> tpl);

private:
    std::map<std::string, engine::Template<EnemyUnit>> _enemies;
};
