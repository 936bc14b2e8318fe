#pragma once
// The battle's flow pieces wired by hand around the field fixture: reserve, both
// attack phases, tutorial with its marker, stage and battle controllers and a
// camera, and a temporary preferences file so saved progress starts empty. It is not
// the battle scene (no templates, models or interface): the controllers' rules are
// tested on it, and tests/scenes/support/BattleFixture.h builds the real scene.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "battle/BattleController.h"
#include "battle/EnemyAttackPhase.h"
#include "battle/ObjectClicker.h"
#include "battle/PlayerAttackPhase.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "battle/TutorialPointMarker.h"
#include "battle/UnitManager.h"
#include "engine/Camera.h"
#include "engine/Preferences.h"
#include "engine/testing/Harness.h"
#include "field/FieldCell.h"
#include "game/ComboSettings.h"
#include "game/LevelSettings.h"
#include "game/StartedSquadSettings.h"
#include "squad/SquadManager.h"
#include "units/AllUnitSettings.h"
#include "units/AttakerEnemyUnit.h"

namespace hand_wired {

// Preferences in a fresh temporary file for the life of a test.
class TempPreferences {
public:
    TempPreferences() {
        static std::atomic<int> counter{0};
        _dir = std::filesystem::temp_directory_path() /
               ("krovela-battle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_dir);
        engine::Preferences::Open(_dir / "preferences.json");
    }
    ~TempPreferences() {
        engine::Preferences::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempPreferences(const TempPreferences&) = delete;
    TempPreferences& operator=(const TempPreferences&) = delete;

private:
    std::filesystem::path _dir;
};

// An attacker whose strike is scripted by the test: it records the order of
// strikes, takes a set time and deals a set damage to every soldier on the field.
class ScriptedAttacker : public AttakerEnemyUnit {
public:
    static inline std::vector<std::string> strikes;
    static inline std::vector<std::string> finished;

    bool ready = true;
    int strikeDamage = 0;
    int strikeMilliseconds = 100;

    engine::Task<> Attack(FieldCell* unitCell, PlayerField* playerField) override {
        (void)unitCell;
        strikes.push_back(gameObject().Name());
        co_await engine::Delay(strikeMilliseconds);
        std::vector<engine::Task<>> hits;
        if (strikeDamage > 0 && playerField)
            for (const auto& column : playerField->FieldCells())
                for (FieldCell* cell : column)
                    if (!cell->IsEmpty()) hits.push_back(Hit(cell));
        co_await engine::WhenAll(std::move(hits));
        finished.push_back(gameObject().Name());
    }

protected:
    void Start() override {
        AttakerEnemyUnit::Start();
        SetReadyToAttack(ready);
    }
};

inline engine::Template<EnemyUnit> Attacker(const std::string& name, int damage, bool ready = true,
                                            int ms = 100) {
    return engine::Template<ScriptedAttacker>(name, [name, damage, ready, ms](engine::GameObject& root) {
        auto* unit = root.AddComponent<ScriptedAttacker>();
        unit->_health = 50;
        unit->_damage = damage;
        unit->strikeDamage = damage;
        unit->ready = ready;
        unit->strikeMilliseconds = ms;
        return unit;
    });
}

inline engine::Template<EnemyUnit> Passive(const std::string& name, int health) {
    return fixture::EnemyTemplate<EnemyUnit>(name, health, 0);
}

// The battle's controllers on a hand-made field, without the scene around them.
struct HandWiredBattle : fixture::Battle {
    // Keeps the damage lines of every strike out of the test output.
    engine::testing::LogCapture quiet;
    TempPreferences preferences;
    AllUnitSettings allUnits;
    ComboSettings combo;
    StartedSquadSettings startedSquad;

    UnitManager* unitManager = nullptr;
    SquadManager* squadManager = nullptr;
    PlayerAttackPhase* playerPhase = nullptr;
    EnemyAttackPhase* enemyPhase = nullptr;
    TutorialController* tutorial = nullptr;
    engine::GameObject* marker = nullptr;
    StageController* stage = nullptr;
    BattleController* battle = nullptr;
    engine::Camera* camera = nullptr;

    explicit HandWiredBattle(glm::ivec2 size = {3, 3}) : fixture::Battle(size) {
        allUnits.Units = {&squad.warrior, &squad.archer, &squad.knight, &squad.mage};
        combo.DamagePercent = {0, 0, 10, 25, 50};
        ScriptedAttacker::strikes.clear();
        ScriptedAttacker::finished.clear();

        engine::World::BuildScope scope(world);
        squadManager = world.CreateObject("SquadManager")->AddComponent<SquadManager>();
        squadManager->_startedSquad = &startedSquad;
        unitManager = world.CreateObject("UnitManager")->AddComponent<UnitManager>();
        unitManager->_allUnitSettings = &allUnits;
        unitManager->_squadManager = squadManager;

        playerPhase = world.CreateObject("PlayerAttackPhase")->AddComponent<PlayerAttackPhase>();
        playerPhase->_enemyField = enemyField;
        playerPhase->_comboSettings = &combo;
        enemyPhase = world.CreateObject("EnemyAttackPhase")->AddComponent<EnemyAttackPhase>();
        enemyPhase->_playerField = playerField;

        marker = world.CreateObject("Marker");
        marker->AddComponent<TutorialPointMarker>();
        marker->SetActive(false);
        tutorial = world.CreateObject("Tutorial")->AddComponent<TutorialController>();
        tutorial->_playerField = playerField;
        tutorial->_arrowMarker = marker;

        stage = world.CreateObject("StageController")->AddComponent<StageController>();
        stage->_unitManager = unitManager;
        stage->_playerField = playerField;
        stage->_enemyField = enemyField;
        stage->_playerAttackPhase = playerPhase;
        stage->_enemyAttackPhase = enemyPhase;
        stage->_tutorial = tutorial;

        engine::GameObject* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        cam->transform().SetPosition({1.0f, 10.0f, -20.0f});
        cam->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});

        battle = world.CreateObject("BattleController")->AddComponent<BattleController>();
        battle->_camera = camera;
        battle->_stageController = stage;
    }

    // The reserve in this order; the first W x H soldiers go onto the field.
    void StartWithSquad(const std::vector<SquadUnit>& reserve, const std::vector<Stage>& stages) {
        unitManager->InitSquad(reserve, false);
        std::vector<SquadUnit> units = unitManager->PickUnits(fieldSize.x * fieldSize.y);
        playerField->CreateField(fieldSize);
        playerField->CreateUnits(units);
        enemyField->CreateFields(fieldSize, stages, playerField->CenterPosition());
        Frame();
    }

    std::vector<SquadUnit> Repeat(::UnitType type, int count) const {
        return std::vector<SquadUnit>(static_cast<size_t>(count), squad.Entry(type));
    }

    void Tap(FieldCell* cell) { ObjectClicker::OnClick.Raise(&cell->gameObject()); }
    // Taps and plays the whole turn out; false when it did not end in time.
    bool PlayTurn(FieldCell* cell, double maxSeconds = 30.0) {
        Tap(cell);
        return RunToEnd(stage->CurrentTurn(), maxSeconds) >= 0.0;
    }

    int SoldiersOnField() const {
        int n = 0;
        for (const auto& column : playerField->FieldCells())
            for (FieldCell* cell : column)
                if (!cell->IsEmpty()) ++n;
        return n;
    }
    FieldCell* FirstSoldierCell(::UnitType type) const {
        for (int y = 0; y < fieldSize.y; ++y)
            for (int x = 0; x < fieldSize.x; ++x) {
                FieldCell* cell = Player(x, y);
                if (Unit* u = cell->Unit().Get(); u && u->Type() == type) return cell;
            }
        return nullptr;
    }
    FieldCell* FirstEmptyCell() const {
        for (int y = 0; y < fieldSize.y; ++y)
            for (int x = 0; x < fieldSize.x; ++x)
                if (Player(x, y)->IsEmpty()) return Player(x, y);
        return nullptr;
    }
};

}  // namespace hand_wired
