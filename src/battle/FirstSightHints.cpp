/*
 * Works out which first-time lines a battle owes the player and shows them one at a time between
 * turns. Update calls Plan until it succeeds once; Plan compares the level's things with the
 * campaign and the save, and fills _pending. Update then moves the front of _pending into _shown,
 * marks it in the save and opens the panel, and Hide empties _shown when a turn starts, which lets
 * the next line through.
 */
#include "battle/FirstSightHints.h"

#include <algorithm>

#include "battle/BattleController.h"
#include "battle/StageController.h"
#include "content/GameContent.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "game/LevelSettings.h"
#include "units/Unit.h"

namespace {

constexpr const char* STRIKE_BACK = "strike_back";
constexpr const char* KNIGHT = "knight";

// The thing an enemy of this kind brings in, or none.
const char* ThingOfKind(::UnitType kind) {
    switch (kind) {
        case ::UnitType::Archer:
            return "enemy_archer";
        case ::UnitType::Ballista:
            return "ballista";
        case ::UnitType::Cannon:
            return "cannon";
        case ::UnitType::Mage:
            return "enemy_mage";
        case ::UnitType::Wall:
            return "wall";
        case ::UnitType::Chest:
            return "chest";
        default:
            return nullptr;
    }
}

// These kinds also bring in the strike-back line, on top of their own.
bool IsAttacker(::UnitType kind) {
    return kind == ::UnitType::Archer || kind == ::UnitType::Ballista || kind == ::UnitType::Cannon ||
           kind == ::UnitType::Mage;
}

bool IsTutorial(const LevelSettings& level) {
    return !level.Stages().empty() && level.Stages().front().IsTutorial();
}

}  // namespace

const std::vector<std::string>& FirstSightHints::Things() {
    static const std::vector<std::string> things = {STRIKE_BACK,  "enemy_archer", "ballista", "cannon",
                                                    "enemy_mage", "wall",         "chest",    KNIGHT};
    return things;
}

// Gathers things in formation order, then sorts them by Things(): a chest followed by an archer is
// found as chest, strike_back, enemy_archer and returned as strike_back, enemy_archer, chest.
std::vector<std::string> FirstSightHints::ThingsIn(const LevelSettings& level, const GameContent& content) {
    std::vector<std::string> found;
    const auto add = [&found](const std::string& thing) {
        if (std::find(found.begin(), found.end(), thing) == found.end()) found.push_back(thing);
    };
    for (const Stage& stage : level.Stages()) {
        // A wall can come from this flag or from an enemy of the Wall kind; add keeps it to one
        // entry.
        if (stage.HasWall) add("wall");
        for (const Stage::EnemyTemplate& enemy : stage.EnemyUnits) {
            const EnemyTemplateData* data = enemy ? content.FindEnemyData(enemy.Name()) : nullptr;
            if (!data) continue;
            if (IsAttacker(data->Kind)) add(STRIKE_BACK);
            if (const char* thing = ThingOfKind(data->Kind)) add(thing);
        }
    }
    std::vector<std::string> ordered;
    for (const std::string& thing : Things())
        if (std::find(found.begin(), found.end(), thing) != found.end()) ordered.push_back(thing);
    return ordered;
}

int FirstSightHints::FirstLevelOf(const std::string& thing, const GameContent& content) {
    const std::vector<const LevelSettings*>& levels = content.AllLevels.Levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Tutorial levels show no lines, so a thing met there still counts as new on a later
        // level.
        if (!levels[i] || IsTutorial(*levels[i])) continue;
        const std::vector<std::string> things = ThingsIn(*levels[i], content);
        if (std::find(things.begin(), things.end(), thing) != things.end()) return static_cast<int>(i);
    }
    return -1;
}

bool FirstSightHints::Seen(const std::string& thing) {
    return engine::Preferences::GetInt(SaveKey(thing), 0) != 0;
}

void FirstSightHints::Plan() {
    const LevelSettings* level = _battle ? _battle->CurrentLevel() : nullptr;
    if (!level || !_manager || !_content) return;
    // Set only once level, manager and content are there, so until then Update tries again each
    // frame. A tutorial level counts as planned, with nothing pending.
    _planned = true;
    if (IsTutorial(*level)) return;
    const int index = _manager->LevelIndex();
    const bool generated = index >= static_cast<int>(_content->AllLevels.Levels.size());
    for (const std::string& thing : ThingsIn(*level, *_content)) {
        const int first = FirstLevelOf(thing, *_content);
        // With 10 authored levels, a thing first found at index 3 is queued only at index 3; one
        // found in none of them is queued from index 10 on, until it is seen.
        if (!Seen(thing) && (first == index || (first < 0 && generated))) _pending.push_back(thing);
    }
    // Knights are looked for among the soldiers standing on the field at this moment, and come
    // last, as in Things().
    if (_playerField && !Seen(KNIGHT)) {
        bool knights = false;
        for (const auto& column : _playerField->FieldCells())
            for (const FieldCell* cell : column)
                if (cell && cell->Unit() && cell->Unit()->Type() == ::UnitType::Knight) knights = true;
        if (knights) _pending.push_back(KNIGHT);
    }
}

void FirstSightHints::Hide() {
    if (_shown.empty()) return;
    _shown.clear();
    if (_panel) _panel->SetActive(false);
}

void FirstSightHints::Update() {
    if (!_planned) Plan();
    if (!_planned || !_stage) return;
    if ((_manager && _manager->IsGameOver()) || _stage->IsTurnInProgress()) {
        Hide();
        // Lines not shown by the end of the battle are dropped without being marked as seen.
        if (_manager && _manager->IsGameOver()) _pending.clear();
        return;
    }
    if (!_shown.empty() || _pending.empty()) return;
    _shown = _pending.front();
    _pending.erase(_pending.begin());
    // Marked as soon as it goes on show, so leaving before the tap does not bring it back.
    engine::Preferences::SetInt(SaveKey(_shown), 1);
    engine::Preferences::Save();
    if (_text) _text->SetKey(TextKey(_shown));
    if (_panel) _panel->SetActive(true);
}
