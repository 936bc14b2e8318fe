#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Template.h"
#include "game/FieldType.h"
#include "units/UnitType.h"

class FieldCell;
class Field;
class WallUnit;
class Unit;
class EnemyUnit;
class UnitSettings;
class EnvironmentPiece;
class GameContent;
struct EnemyTemplateData;

// The battle's authored object templates: cells, fields, walls, soldiers, enemies,
// their projectiles and effects, the tutorial marker and the scenery pieces.
class BattleTemplates {
public:
    // A cell of the squad's grid (tappable) or of an enemy grid (tappable only once the
    // squad stands on it: the player field switches its hit volume on then).
    static engine::Template<FieldCell> Cell(bool tappable);
    static engine::Template<WallUnit> Wall(const GameContent& content);
    static engine::Template<Field> EnemyFieldTemplate(const GameContent& content);

    static engine::Template<Unit> Soldier(const UnitSettings& settings);
    static engine::Template<EnemyUnit> Enemy(const EnemyTemplateData& data);

    static engine::Template<engine::GameObject> Arrow();
    static engine::Template<engine::GameObject> Beam();
    static engine::Template<engine::GameObject> ShotFlash();
    static engine::Template<engine::GameObject> Bolt();
    static engine::Template<engine::GameObject> Ball();
    static engine::Template<engine::GameObject> LightningBall(bool enemy);
    static engine::Template<engine::GameObject> LightningStrike(bool enemy);
    static engine::Template<engine::ParticleSystem> DeathPuff(glm::vec4 color);

    static engine::Template<EnvironmentPiece> Scenery(::FieldType type, int variant);
    static float SceneryLength(::FieldType type);

    // The pointing marker of the battle tutorial, inactive until a guided step opens.
    static engine::GameObject* TutorialMarker(engine::GameObject& parent);

    static std::string ModelName(::UnitType soldierKind);
};
