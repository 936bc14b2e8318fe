#pragma once
// Small battlefields built in code: cell, field, wall, soldier and enemy templates,
// a player field and an enemy side placed at the world origin.
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/FieldCellColorer.h"
#include "field/PlayerField.h"
#include "game/SquadUnit.h"
#include "game/Stage.h"
#include "ui/effects/PulsationAnimation.h"
#include "units/EnemyUnit.h"
#include "units/PlayerUnitArcher.h"
#include "units/PlayerUnitKnight.h"
#include "units/PlayerUnitMage.h"
#include "units/PlayerUnitWarrior.h"
#include "units/UnitSettings.h"
#include "units/WallUnit.h"

namespace fixture {

inline const glm::vec4 COLOR_1{1.0f, 0.0f, 0.0f, 1.0f};
inline const glm::vec4 COLOR_2{0.0f, 0.0f, 1.0f, 1.0f};
// Where a unit stands inside its cell: off the cell's own origin, so that code
// using the cell position instead of the standing point shows up.
inline const glm::vec3 UNIT_POINT{0.0f, 0.25f, 0.0f};

// With pulses, the cell's damage pulse copies a "DamageRing" image under the cell
// for every ring it starts (count them with DamageRings).
inline engine::Template<FieldCell> CellTemplate(bool withPulses = false) {
    return {"Cell", [withPulses](engine::GameObject& root) -> FieldCell* {
                auto* cell = root.AddComponent<FieldCell>();
                engine::GameObject* point = root.world().CreateObject("UnitPoint", &root);
                point->transform().SetLocalPosition(UNIT_POINT);
                cell->_unitPoint = &point->transform();
                cell->_collider = root.AddComponent<engine::BoxCollider>();
                auto* colorer = root.AddComponent<FieldCellColorer>();
                colorer->_imageCompontent = root.AddComponent<engine::Image>();
                colorer->_color1 = COLOR_1;
                colorer->_color2 = COLOR_2;
                cell->_colorer = colorer;
                cell->_animator = root.AddComponent<FieldCellAnimator>();
                if (withPulses) {
                    engine::GameObject* ring = root.world().CreateObject("DamageRing", &root);
                    ring->AddComponent<engine::RectTransform>();
                    auto* pulse = root.AddComponent<PulsationAnimation>();
                    pulse->_pulseTemplate = ring->AddComponent<engine::Image>();
                    pulse->_pulseDuration = 0.5f;
                    pulse->_ticksDelay = 0.25f;
                    cell->_animator->_damage = pulse;
                }
                return cell;
            }};
}

template <class T>
engine::Template<EnemyUnit> EnemyTemplate(const std::string& name, int health, int damage) {
    return engine::Template<T>(name, [health, damage](engine::GameObject& root) -> T* {
        auto* unit = root.AddComponent<T>();
        unit->_health = health;
        unit->_damage = damage;
        return unit;
    });
}

inline engine::Template<WallUnit> WallTemplate(int health = 5) {
    return {"Wall", [health](engine::GameObject& root) -> WallUnit* {
                auto* wall = root.AddComponent<WallUnit>();
                wall->_health = health;
                return wall;
            }};
}

inline engine::Template<Field> FieldTemplate(engine::Template<WallUnit> wall = WallTemplate(),
                                             bool withPulses = false) {
    return {"Field", [wall, withPulses](engine::GameObject& root) -> Field* {
                auto* field = root.AddComponent<Field>();
                field->_cellPrefab = CellTemplate(withPulses);
                field->_wallPrefab = wall;
                return field;
            }};
}

// The four soldier kinds; each template's settings point back at its record.
struct Squad {
    UnitSettings warrior, archer, knight, mage;

    Squad() {
        Kind<PlayerUnitWarrior>(warrior, ::UnitType::Warrior, "Warrior");
        Kind<PlayerUnitArcher>(archer, ::UnitType::Archer, "Archer");
        Kind<PlayerUnitKnight>(knight, ::UnitType::Knight, "Knight");
        Kind<PlayerUnitMage>(mage, ::UnitType::Mage, "Mage");
    }
    Squad(const Squad&) = delete;
    Squad& operator=(const Squad&) = delete;

    const UnitSettings& Of(::UnitType type) const {
        switch (type) {
            case ::UnitType::Archer:
                return archer;
            case ::UnitType::Knight:
                return knight;
            case ::UnitType::Mage:
                return mage;
            default:
                return warrior;
        }
    }
    SquadUnit Entry(::UnitType type, int upgrade = 0) const { return SquadUnit{&Of(type), upgrade}; }
    std::vector<SquadUnit> Entries(std::initializer_list<::UnitType> types) const {
        std::vector<SquadUnit> out;
        for (auto t : types) out.push_back(Entry(t));
        return out;
    }

private:
    template <class T>
    static void Kind(UnitSettings& settings, ::UnitType type, const std::string& name) {
        settings.Type = type;
        settings.Name = name;
        settings.DamageByLevel = {10, 12};
        settings.HealthByLevel = {30, 40};
        settings.UpgradePrice = {0, 100};
        const UnitSettings* self = &settings;
        settings.Prefab = engine::Template<T>(name, [self](engine::GameObject& root) -> T* {
            auto* unit = root.AddComponent<T>();
            unit->_settings = self;
            engine::GameObject* model = root.world().CreateObject("Model", &root);
            unit->_model = &model->transform();
            return unit;
        });
    }
};

// A player field and an enemy side, both at the world origin.
struct Battle {
    Squad squad;
    engine::World world;
    PlayerField* playerField = nullptr;
    EnemyField* enemyField = nullptr;

    explicit Battle(glm::ivec2 size = {3, 3}) {
        engine::World::BuildScope scope(world);
        auto* p = world.CreateObject("PlayerField");
        playerField = p->AddComponent<PlayerField>();
        playerField->_cellPrefab = CellTemplate();
        auto* e = world.CreateObject("EnemyField");
        enemyField = e->AddComponent<EnemyField>();
        enemyField->_fieldPrefab = FieldTemplate();
        fieldSize = size;
    }

    // Cells whose damage pulse makes rings (before Build).
    void UsePulsingCells() {
        playerField->_cellPrefab = CellTemplate(true);
        enemyField->_fieldPrefab = FieldTemplate(WallTemplate(), true);
    }
    // Rings of the damage pulse running on a cell now.
    static int DamageRings(FieldCell* cell) {
        int rings = 0;
        for (engine::Transform* child : cell->transform().Children())
            if (child->gameObject().Name() == "DamageRing") ++rings;
        return rings - 1;  // the ring template itself
    }

    // A player grid, and one enemy field per stage.
    void Build(const std::vector<Stage>& stages = {Stage{}}) {
        playerField->CreateField(fieldSize);
        enemyField->CreateFields(fieldSize, stages, playerField->CenterPosition());
        Frame();
    }

    Field* Active() const { return enemyField->ActiveField(); }
    FieldCell* Player(int x, int y) const { return playerField->GetCellByPosition({x, y}); }
    FieldCell* Enemy(int x, int y) const { return Active()->GetCell(x, y); }
    FieldCell* Wall(int x) const { return Active()->WallFieldCells()[static_cast<size_t>(x)][0]; }

    // Puts a soldier straight into a player cell.
    PlayerUnit* PlaceSoldier(int x, int y, ::UnitType type, int upgrade = 0) {
        auto* unit = dynamic_cast<PlayerUnit*>(squad.Of(type).Prefab.Instantiate());
        unit->Init(upgrade);
        Player(x, y)->InsertUnit(unit);
        return unit;
    }
    // Puts an enemy straight into a cell of the active field (its stats arrive on its first frame).
    template <class T = EnemyUnit>
    T* PlaceEnemy(int x, int y, int health = 20, int damage = 3, const std::string& name = "Enemy") {
        auto* unit = dynamic_cast<T*>(EnemyTemplate<T>(name, health, damage).Instantiate());
        Enemy(x, y)->InsertUnit(unit);
        return unit;
    }

    void Frame() { world.Frame(1.0f / 60.0f); }
    void Seconds(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Steps until the task is done; returns the seconds of game time it took (-1 if it never ended).
    double RunToEnd(const engine::Task<>& task, double maxSeconds = 20.0) {
        const double start = world.clock.time;
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && !task.IsDone(); ++i) Frame();
        return task.IsDone() ? world.clock.time - start : -1.0;
    }

    glm::ivec2 fieldSize{3, 3};
};

inline Stage MakeStage(bool hasWall, std::vector<engine::Template<EnemyUnit>> units = {}) {
    Stage stage;
    stage.HasWall = hasWall;
    stage.EnemyUnits = std::move(units);
    return stage;
}

}  // namespace fixture
