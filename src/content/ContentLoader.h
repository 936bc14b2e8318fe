#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "content/EnemyTemplateData.h"
#include "content/GameContent.h"
#include "engine/Template.h"
#include "units/UnitType.h"

class EnemyUnit;
class Unit;
class UnitSettings;

// Reads the settings assets of a content folder into records and checks them.
// Any fault throws a ContentError naming the file and the field.
//
// Layout of the folder:
//   AllUnitSettings.json       {"Units": ["units/warrior.json", ...]}
//   units/*.json               one UnitSettings each
//   enemies.json               {"Templates": [{"Name", "Kind", "_health", "_damage", ...}]}
//   MainConfig.json            {"InitialMoney", "EnemyUnitList": [template name or null, ...]}
//   ComboSettings.json         {"DamagePercent": [...]}
//   StartedSquadSettings.json  {"Squads": [{"UnitType", "Count", "Upgrade"}]}
//   AllLevelsSettings.json     {"Levels": ["levels/level_00.json", ...]}
//   levels/*.json              one LevelSettings each
//   strings/<language>.json    the player-facing texts, key -> text (StringTables); a
//                              tutorial step's "Text" is a key of them
// A stage's formation is written either as "EnemyUnits" (the flat list, entry x + W * y)
// or as "Formation": rows y = 0 (the back row, farthest from the squad) to H - 1 (the
// front row, facing the squad), each row W template names or null, left to right.
class ContentLoader {
public:
    // Builds the object template of an enemy from its authored values.
    using EnemyFactory = std::function<engine::Template<EnemyUnit>(const EnemyTemplateData&)>;
    // Builds the soldier template of a kind; the record's address is stable for the content's life.
    using UnitPrefabFactory = std::function<engine::Template<Unit>(const UnitSettings&)>;
    // The names the game can draw, from its look. Loading rejects any other name a
    // file gives for a model, an icon or a card, naming the file and the field; an
    // empty test checks nothing.
    struct DrawableNames {
        std::function<bool(const std::string&)> model;
        std::function<bool(const std::string&)> icon;
        std::function<bool(const std::string&)> card;
    };

    static constexpr const char* ALL_UNITS_FILE = "AllUnitSettings.json";
    static constexpr const char* ENEMIES_FILE = "enemies.json";
    static constexpr const char* MAIN_CONFIG_FILE = "MainConfig.json";
    static constexpr const char* COMBO_FILE = "ComboSettings.json";
    static constexpr const char* STARTED_SQUAD_FILE = "StartedSquadSettings.json";
    static constexpr const char* ALL_LEVELS_FILE = "AllLevelsSettings.json";

    // Sane sizes of what content may hold: anything larger is a slip of the pen that
    // would make the game start for minutes or never reach a battle.
    struct Limits {
        static constexpr size_t FILE_BYTES = 4u * 1024u * 1024u;
        static constexpr size_t NESTING = 32;
        static constexpr size_t LEVELS = 10000;
        static constexpr size_t STAGES_PER_LEVEL = 100;
        static constexpr size_t TUTORIAL_STEPS = 100;
        static constexpr size_t TUTORIAL_SQUAD = 100;
        static constexpr size_t UNIT_LEVELS = 1000;
        static constexpr size_t LIST_ENTRIES = 1000;  // enemy templates, combo table, enemy list
        static constexpr int SQUAD_COUNT = 10000;     // soldiers of one kind at the start, a trophy
        static constexpr int SHOTS = 100;             // a ballista's shots in one attack
        static constexpr float DISTANCE_MULTIPLIER = 1000.0f;
    };

    // Without factories the templates carry their names and refuse to be instantiated,
    // which is all that checking or showing content needs.
    static GameContent Load(const std::string& dir, const EnemyFactory& enemyFactory = {},
                            const UnitPrefabFactory& unitPrefabFactory = {}, const DrawableNames& names = {});

    static std::optional<::UnitType> ParseUnitType(const std::string& name);
    static const char* UnitTypeName(::UnitType type);
};
