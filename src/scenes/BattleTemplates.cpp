/*
 * Builds the battle's prefabs in code. A Template pairs a name with a builder that receives a root
 * object, adds components and children to it, wires them and returns the part the caller wants.
 * Soldiers and enemies share one path: the unit kind table picks the class, Arm gives it what that
 * class alone needs, and DressUnit adds model, animation, hit effects, sounds and health bar.
 * Builders hold what they need by value, except Soldier, which keeps a pointer to its settings.
 * Inside them, child objects are created in the current world.
 */
#include "scenes/BattleTemplates.h"

#include <glm/gtc/matrix_transform.hpp>
#include <type_traits>

#include "battle/TutorialPointMarker.h"
#include "content/EnemyTemplateData.h"
#include "content/GameContent.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LineDrawer.h"
#include "engine/Material.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "field/EnvironmentPiece.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/FieldCellColorer.h"
#include "look/ModelLibrary.h"
#include "scenes/SceneModels.h"
#include "scenes/SceneStyle.h"
#include "scenes/sound/UnitSounds.h"
#include "ui/effects/FlyOutGraphic.h"
#include "ui/effects/FlyOutText.h"
#include "ui/effects/PulsationAnimation.h"
#include "units/ChestUnit.h"
#include "units/EnemyUnit.h"
#include "units/EnemyUnitArcher.h"
#include "units/EnemyUnitBallista.h"
#include "units/EnemyUnitCannon.h"
#include "units/EnemyUnitMage.h"
#include "units/FlyOutKeeper.h"
#include "units/HealthBar.h"
#include "units/HealthBarPoints.h"
#include "units/MeshRenderersDamageEffect.h"
#include "units/OnDestroyParticlesSpawner.h"
#include "units/PlayerUnitArcher.h"
#include "units/PlayerUnitKnight.h"
#include "units/PlayerUnitMage.h"
#include "units/PlayerUnitWarrior.h"
#include "units/UnitAnimator.h"
#include "units/UnitSettings.h"
#include "units/WallUnit.h"

using engine::GameObject;
using engine::Template;

namespace {

// The camera looks down at this pitch; world-space bars are tilted to face it.
constexpr float CAMERA_PITCH = 55.0f;

// Looked up at each call instead of being stored, so a builder works in whichever world is current
// when it runs.
engine::World& W() {
    return engine::World::Current();
}

// The position is relative to the parent, so the child follows when the parent moves, turns or
// scales.
GameObject* Child(GameObject& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f)) {
    GameObject* g = W().CreateObject(name, &parent);
    g->transform().SetLocalPosition(localPosition);
    return g;
}

// Both anchors default to the parent's centre, which makes size the element's own width and
// height. The calls in this file all rely on that default.
engine::RectTransform* Rect(GameObject& g, glm::vec2 size, glm::vec2 anchorMin = glm::vec2(0.5f),
                            glm::vec2 anchorMax = glm::vec2(0.5f)) {
    auto* r = g.AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    return r;
}

// Adds a centred picture under the parent. Raycasts are switched off because these images are
// decoration, and taps on a cell are meant for its collider.
engine::Image* AddImage(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec4 color,
                        const std::string& sprite = "rounded") {
    GameObject* g = Child(parent, name);
    Rect(*g, size);
    auto* image = g->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// Builds the bar and its number, then ties them to the unit through events, so the unit itself
// holds no reference to its bar. Sizes below are in canvas units, a hundredth of a world unit
// each. With keepKillNumber false the function stops before adding the keeper.
void AddHealthBar(GameObject& root, Unit& unit, glm::vec4 fillColor, float height, bool keepKillNumber) {
    // The unit's world-space interface: the bar, and beside it the numbers that fly
    // out of it (children of the bar's parent, so the canvas draws them too).
    GameObject* canvasObject = Child(root, "UnitCanvas", glm::vec3(0.0f, height, 0.0f));
    canvasObject->transform().SetLocalEulerAngles(glm::vec3(CAMERA_PITCH, 0.0f, 0.0f));
    // At this scale the 84-unit canvas is 0.84 world units wide, a little narrower than the 0.94
    // tile of a cell, as long as the root is unscaled.
    canvasObject->transform().SetLocalScale(glm::vec3(0.01f));
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    Rect(*canvasObject, glm::vec2(84.0f, 14.0f));
    GameObject* barObject = Child(*canvasObject, "HealthBar");
    Rect(*barObject, glm::vec2(84.0f, 14.0f));

    // Created first so that it is drawn underneath. At 88 by 18 against the 80 by 10 of the two
    // strips, it leaves a border of 4 units on each side.
    AddImage(*barObject, "Back", glm::vec2(88.0f, 18.0f), SceneStyle::HEALTH_BACK);
    // Same size and place as the fill and created before it, so the trail shows just where the
    // fill has become shorter.
    engine::Image* trail =
        AddImage(*barObject, "Trail", glm::vec2(80.0f, 10.0f), glm::vec4(1.0f, 0.9f, 0.3f, 1.0f));
    trail->type = engine::Image::Type::Filled;
    engine::Image* fill = AddImage(*barObject, "Fill", glm::vec2(80.0f, 10.0f), fillColor);
    fill->type = engine::Image::Type::Filled;

    GameObject* pointsObject = Child(*barObject, "Points");
    // The box is 1.2 font sizes high and its centre is raised by 10 plus half of that, so its
    // lower edge stays 10 units above the bar's centre whatever the font size. The back plate
    // reaches 9 units up, which leaves a gap of 1.
    Rect(*pointsObject, glm::vec2(120.0f, SceneStyle::HEALTH_POINTS_SIZE * 1.2f))->anchoredPosition =
        glm::vec2(0.0f, 10.0f + SceneStyle::HEALTH_POINTS_SIZE * 0.6f);
    auto* text = pointsObject->AddComponent<engine::Text>();
    text->fontSize = SceneStyle::HEALTH_POINTS_SIZE;
    text->bold = true;
    text->color = SceneStyle::TEXT;
    auto* points = pointsObject->AddComponent<HealthBarPoints>();
    points->_text = text;

    // An empty object that marks where the flying numbers start: 30 units above the bar's centre,
    // or 0.3 in world units before the tilt.
    GameObject* spawn = Child(*barObject, "FlyOutSpawn");
    Rect(*spawn, glm::vec2(10.0f))->anchoredPosition = glm::vec2(0.0f, 30.0f);

    auto* bar = barObject->AddComponent<HealthBar>();
    bar->_healtBar = fill;
    bar->_additionalBar = trail;
    bar->_heathBarPoints = points;
    bar->_flyOutPointSpawnTransform = &spawn->transform();
    bar->_flyOutPointsTemplate = Template<FlyOutText>("FlyOutPoints", [](GameObject& r) -> FlyOutText* {
        // Big enough to read at a glance on a phone, with a dark outline that keeps it
        // clear over sand, grass and units alike.
        Rect(r, glm::vec2(SceneStyle::FLY_OUT_SIZE * 3.0f, SceneStyle::FLY_OUT_SIZE * 1.2f));
        // Collects the five texts, four outline copies and the face, for the FlyOutGraphic below.
        // A text left out of this list would not be hidden with the others.
        std::vector<engine::Graphic*> parts;
        // The outline is the same number drawn four times, shifted to the four diagonal corners.
        // Its size and weight must match the face, or the dark rim would come out uneven.
        for (glm::vec2 offset : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
            GameObject* outline = Child(r, "Outline");
            Rect(*outline, glm::vec2(SceneStyle::FLY_OUT_SIZE * 3.0f, SceneStyle::FLY_OUT_SIZE * 1.2f))
                ->anchoredPosition = offset * SceneStyle::FLY_OUT_OUTLINE_OFFSET;
            auto* o = outline->AddComponent<engine::Text>();
            o->fontSize = SceneStyle::FLY_OUT_SIZE;
            o->bold = true;
            o->color = SceneStyle::FLY_OUT_OUTLINE;
            parts.push_back(o);
        }
        // Made last, so drawn over its outline.
        GameObject* face = Child(r, "Number");
        Rect(*face, glm::vec2(SceneStyle::FLY_OUT_SIZE * 3.0f, SceneStyle::FLY_OUT_SIZE * 1.2f));
        auto* t = face->AddComponent<engine::Text>();
        t->fontSize = SceneStyle::FLY_OUT_SIZE;
        t->bold = true;
        t->color = SceneStyle::TEXT_GOLD;
        parts.push_back(t);
        auto* fly = r.AddComponent<FlyOutGraphic>();
        // The component gets its own copy of the list, so the local vector may go when the builder
        // returns.
        fly->_hidingGraphics = parts;
        fly->_force = 40.0f;
        fly->_xPosition = 25.0f;
        fly->_yPosition = 30.0f;
        return r.AddComponent<FlyOutText>();
    });

    // The bar listens to the unit's authored health events.
    HealthBar* barPtr = bar;
    // Initialize takes the starting health and Set the later values. The lambdas capture the
    // pointer by value because this function's locals are gone by the time the events fire.
    unit.OnHealthInit.Add([barPtr](int hp) { barPtr->Initialize(hp); }, barPtr);
    unit.OnHealthChange.Add([barPtr](int hp) { barPtr->Set(hp); }, barPtr);

    // The killing hit's number stays on screen after the unit has gone.
    if (!keepKillNumber) return;
    // The keeper sits on the canvas, which is the parent of the flying numbers, and is told that
    // the bar is the part belonging to the unit. That split lets a number remain when the bar
    // goes.
    auto* keeper = canvasObject->AddComponent<FlyOutKeeper>();
    keeper->_unitPart = barObject;
    unit.Dying.Add([keeper] { keeper->Release(); }, keeper);
}

// Adds the flash on a hit and the puff at the end. The flash is tied to the TakingDamage event
// here, whereas the spawner is just handed its particles. The puff takes the colour passed in: the
// team colour for soldiers and enemies, grey for walls.
void AddHitEffects(GameObject& root, Unit& unit, glm::vec4 puffColor) {
    auto* flash = root.AddComponent<MeshRenderersDamageEffect>();
    flash->_damageMaterial = engine::MakeMaterial("DamageFlash", glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), true);
    flash->_damageMaterial->emission = SceneStyle::DAMAGE_FLASH_GLOW;
    flash->_duration = 0.1f;
    // Every hit flashes, in step with the model's flinch.
    unit.TakingDamage.Add([flash] { flash->Play(); }, flash);
    auto* spawner = root.AddComponent<OnDestroyParticlesSpawner>();
    spawner->_particles = BattleTemplates::DeathPuff(puffColor);
}

// Wires the model, its animations and the unit's presentation components.
void DressUnit(GameObject& root, Unit& unit, const std::string& model, glm::vec4 team, glm::vec4 health,
               float barHeight, bool keepKillNumber = true) {
    // The model has to go on first: the animator is read from it just below, and the callers then
    // search the root for a child named "Model".
    GameObject& modelObject = SceneModels::Attach(root, model);
    auto* animator = root.AddComponent<UnitAnimator>();
    // Every model of the library brings its animation controller with the unit states.
    animator->_animator = modelObject.GetComponent<engine::Animator>();
    AddHitEffects(root, unit, team);
    root.AddComponent<UnitSounds>()->AuthorFor(unit);
    // The health argument is the bar's fill colour, not an amount. The hit points reach the bar
    // through the unit's events.
    AddHealthBar(root, unit, health, barHeight, keepKillNumber);
}

// Searches depth first and returns the first match, or null if there is none. The root's own name
// is not checked. With children A and B, where A also contains a B, the inner one is found first,
// because a child's whole branch is searched before its next sibling.
GameObject* FindChild(GameObject& root, const std::string& name) {
    for (engine::Transform* c : root.transform().Children()) {
        if (c->gameObject().Name() == name) return &c->gameObject();
        if (GameObject* g = FindChild(c->gameObject(), name)) return g;
    }
    return nullptr;
}

// The ring is a pattern for the pulse, so it is kept inactive and does not show by itself. The
// animation component goes on the canvas object and not on the ring, which lets one cell carry
// several independent pulses.
PulsationAnimation* AddPulse(GameObject& canvasObject, const std::string& name, glm::vec4 color,
                             float duration, float grow, float delay) {
    engine::Image* ring = AddImage(canvasObject, name, glm::vec2(92.0f), color, "ring");
    ring->gameObject().SetActive(false);
    auto* pulse = canvasObject.AddComponent<PulsationAnimation>();
    pulse->_pulseTemplate = ring;
    pulse->_pulseDuration = duration;
    pulse->_sizeDeltaExtentionValue = grow;
    pulse->_ticksDelay = delay;
    return pulse;
}

}  // namespace

// A kind that is missing from the table, or that has no soldier class, gets the warrior's model.
// AddSoldier falls back to the warrior class in the same cases, so class and model stay matched.
// The table must therefore keep its Warrior row, which is read here without a check.
std::string BattleTemplates::ModelName(::UnitType kind) {
    const UnitKind* row = FindUnitKind(kind);
    return row && row->soldier ? row->soldierModel : FindUnitKind(::UnitType::Warrior)->soldierModel;
}

// Both sorts of cell have the same parts and differ in template name, tile colours and whether the
// tap collider starts enabled. The flag is captured by value, so the template does not depend on
// the caller.
Template<FieldCell> BattleTemplates::Cell(bool tappable) {
    return Template<FieldCell>(tappable ? "Cell" : "EnemyCell", [tappable](GameObject& root) -> FieldCell* {
        root.SetLayer(SceneStyle::LAYER_CELLS);
        auto* collider = root.AddComponent<engine::BoxCollider>();
        // With a height of 0.1 and its centre at -0.05 the box spans -0.1 to 0, so its top face is
        // level with the cell's origin. The width of 0.98 keeps it just inside a one-unit square.
        collider->size = glm::vec3(0.98f, 0.1f, 0.98f);
        collider->center = glm::vec3(0.0f, -0.05f, 0.0f);
        collider->SetEnabled(tappable);
        // Two extra volumes that start disabled and are given no size here; the cell receives them
        // as its body and head colliders.
        auto* bodyCollider = root.AddComponent<engine::BoxCollider>();
        auto* headCollider = root.AddComponent<engine::BoxCollider>();
        bodyCollider->SetEnabled(false);
        headCollider->SetEnabled(false);
        // Soldiers and enemies are placed by this point, which sits at the cell's origin, apart
        // from the tilted canvas and its scale.
        GameObject* unitPoint = Child(root, "UnitPoint");

        // The tile and its rings lie flat on the ground: a world-space canvas turned face up.
        GameObject* canvasObject = Child(root, "CellCanvas", glm::vec3(0.0f, 0.01f, 0.0f));
        canvasObject->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        // 100 canvas units make one world unit, so the 94-unit tile covers 0.94 and leaves 0.03
        // free on each side. The canvas is raised by 0.01 to keep the tile above the ground.
        canvasObject->transform().SetLocalScale(glm::vec3(0.01f));
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
        Rect(*canvasObject, glm::vec2(100.0f));
        engine::Image* tile = AddImage(*canvasObject, "Tile", glm::vec2(94.0f), SceneStyle::CELL_LIGHT);
        tile->cornerRadius = 12.0f;

        auto* colorer = root.AddComponent<FieldCellColorer>();
        colorer->_imageCompontent = tile;
        // The first colour is the dark one and the second the light one in both palettes; keep
        // that order so the two grids colour alike.
        colorer->_color1 = tappable ? SceneStyle::CELL_DARK : SceneStyle::ENEMY_CELL_DARK;
        colorer->_color2 = tappable ? SceneStyle::CELL_LIGHT : SceneStyle::ENEMY_CELL_LIGHT;

        auto* animator = root.AddComponent<FieldCellAnimator>();
        // Three pulses share the cell's canvas, each with its own ring and component, so
        // selection, damage and tutorial can run without disturbing one another. They are created
        // after the tile and so are drawn over it.
        animator->_select = AddPulse(*canvasObject, "SelectRing", SceneStyle::RING_SELECT, 0.5f, 40.0f, 1.0f);
        animator->_damage = AddPulse(*canvasObject, "DamageRing", SceneStyle::RING_DAMAGE, 0.5f, 30.0f, 0.5f);
        animator->_tutorial =
            AddPulse(*canvasObject, "TutorialRing", SceneStyle::RING_TUTORIAL, 1.0f, 50.0f, 1.0f);

        auto* cell = root.AddComponent<FieldCell>();
        cell->_unitPoint = &unitPoint->transform();
        cell->_collider = collider;
        cell->_bodyCollider = bodyCollider;
        cell->_headCollider = headCollider;
        cell->_animator = animator;
        cell->_colorer = colorer;
        return cell;
    });
}

// The health is read from the content now and captured as a plain number, so the template needs no
// content later, and a change to the "Wall" entry afterwards does not reach it. Without such an
// entry the wall has 30.
Template<WallUnit> BattleTemplates::Wall(const GameContent& content) {
    int health = 30;
    if (const EnemyTemplateData* d = content.FindEnemyData("Wall")) health = d->_health;
    return Template<WallUnit>("Wall", [health](GameObject& root) -> WallUnit* {
        auto* wall = root.AddComponent<WallUnit>();
        wall->_health = health;
        // The row falls to a blow of its own when the squad moves on; a number for
        // that would read as a hit nobody struck.
        DressUnit(root, *wall, FindUnitKind(::UnitType::Wall)->enemyModel, glm::vec4(0.6f, 0.6f, 0.62f, 1.0f),
                  SceneStyle::HEALTH_ENEMY, 1.1f, false);
        return wall;
    });
}

// Both inner templates are made here, once, and copied into the builder. The content is read
// during this call and not referenced afterwards.
Template<Field> BattleTemplates::EnemyFieldTemplate(const GameContent& content) {
    Template<FieldCell> cell = Cell(false);
    Template<WallUnit> wall = Wall(content);
    return Template<Field>("Field", [cell, wall](GameObject& root) -> Field* {
        auto* field = root.AddComponent<Field>();
        field->_cellPrefab = cell;
        field->_wallPrefab = wall;
        return field;
    });
}

namespace {

// What a kind's class needs beyond the common unit, by class: a kind whose class
// needs nothing more takes the plain overload.
void Arm(PlayerUnit&) {}
// Overloads are chosen by the static type at the call, so Arm must be given the concrete class.
// Passed as a PlayerUnit, an archer would match the empty overload and get no arrow.
void Arm(PlayerUnitArcher& archer) {
    archer._arrowPrefab = BattleTemplates::Arrow();
}
// The false picks the squad's own lightning models; the enemy mage passes true for its separate
// pair.
void Arm(PlayerUnitMage& mage) {
    mage._lightningBallPrefab = BattleTemplates::LightningBall(false);
    mage._lightningStrikePrefab = BattleTemplates::LightningStrike(false);
}

// A kind that never fights for the squad builds as a warrior, as it always has.
template <class U>
PlayerUnit* AddSoldier(GameObject& root) {
    // The kind table has void where a kind has no soldier class. The constexpr test keeps the
    // other branch from being compiled for void, for which AddComponent could not be instantiated.
    if constexpr (std::is_void_v<U>) {
        return AddSoldier<PlayerUnitWarrior>(root);
    } else {
        // Kept as U* until Arm has run, so that the overload for this class is found; the return
        // then converts it to the common base.
        U* unit = root.AddComponent<U>();
        Arm(*unit);
        return unit;
    }
}

// The enemy's authored values and the parts of its model its class turns or fires from.
struct EnemyParts {
    // Holds references, so it is valid just for the duration of the Arm call that receives it. An
    // overload should copy what it needs and keep pointers to scene objects only.
    const EnemyTemplateData& data;
    GameObject& root;
    // The child named "Model", or null when the root has none.
    GameObject* model;
    // The model's transform, or the root's when there is no such child, so it can be used without
    // a null check.
    engine::Transform* modelTransform;
};

void Arm(EnemyUnit&, const EnemyParts&) {}
// The reward comes from the enemy's own data, so two chests with different entries can pay
// different amounts.
void Arm(ChestUnit& chest, const EnemyParts& p) {
    chest._bonusMoney = p.data._bonusMoney;
}
// Takes the beam and the shot flash from the library, and the whole model as the part to turn. The
// point it fires from is the model's marked part when there is one.
void Arm(EnemyUnitArcher& archer, const EnemyParts& p) {
    archer._arrowPrefab = BattleTemplates::Beam();
    archer._shootPrefab = BattleTemplates::ShotFlash();
    archer._model = p.modelTransform;
    GameObject* fire = FindChild(p.root, ModelLibrary::FIRE_POINT);
    // A model without a marked fire point gets one, 0.8 up and 0.3 towards negative z in the
    // model's space. As a child of the model it turns with it.
    if (!fire) fire = Child(*p.model, "FirePoint", glm::vec3(0.0f, 0.8f, -0.3f));
    archer._firePoint = &fire->transform();
}
// Looks for two optional parts, the turret head and the arrow spawn, and replaces each on its own
// if it is absent. Without a head the whole model turns instead.
void Arm(EnemyUnitBallista& ballista, const EnemyParts& p) {
    ballista._shotsCount = p.data._shotsCount;
    ballista._distanceMultiplayer = p.data._distanceMultiplayer;
    GameObject* head = FindChild(p.root, ModelLibrary::TURRET_HEAD);
    ballista._turretHead = head ? &head->transform() : p.modelTransform;
    GameObject* spawn = FindChild(p.root, ModelLibrary::ARROW_SPAWN);
    // The substitute spawn goes under the head when there is one, so it keeps its place at the
    // weapon while the head turns. Under the model it would stay behind.
    if (!spawn) spawn = Child(head ? *head : *p.model, "BoltSpawn", glm::vec3(0.0f, 0.1f, -0.4f));
    ballista._arrowSpawnTransform = &spawn->transform();
    ballista._arrowPrefab = BattleTemplates::Bolt();
}
// Aims with the barrel if the model has one, otherwise with the whole model.
void Arm(EnemyUnitCannon& cannon, const EnemyParts& p) {
    GameObject* barrel = FindChild(p.root, ModelLibrary::BARREL);
    cannon._cannonModelTransform = barrel ? &barrel->transform() : p.modelTransform;
    cannon._ballPrefab = BattleTemplates::Ball();
    engine::Transform* smoke = ModelLibrary::FindPart(p.root, ModelLibrary::SMOKE);
    // The smoke is optional: the pointer is null when the model has no such part.
    cannon._smokeParticles = smoke ? smoke->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}
// The second parameter is unused but must stay, since AddEnemy calls all these overloads with the
// same two arguments.
void Arm(EnemyUnitMage& mage, const EnemyParts&) {
    mage._lightningBallPrefab = BattleTemplates::LightningBall(true);
    mage._lightningStrikePrefab = BattleTemplates::LightningStrike(true);
}

// The model an enemy wears: its template's, else its name when that is a model, else its kind's.
std::string EnemyModel(const EnemyTemplateData& d) {
    // The cases run from most to least specific, and the first that applies wins: an entry with
    // Model set uses it even if its Name is also a model.
    if (!d.Model.empty()) return d.Model;
    if (ModelLibrary::Has(d.Name)) return d.Name;
    const UnitKind* kind = FindUnitKind(d.Kind);
    // The table's model name is a C string, and reading its first character tests for an empty
    // one. If the kind is unknown or its name is empty, the entry's own name is returned.
    return kind && *kind->enemyModel ? kind->enemyModel : d.Name;
}

// A kind that never stands on an enemy field builds as the plain enemy that only takes hits.
template <class U>
EnemyUnit* AddEnemy(GameObject& root, const EnemyTemplateData& d) {
    if constexpr (std::is_void_v<U>) {
        return AddEnemy<EnemyUnit>(root, d);
    } else {
        U* unit = root.AddComponent<U>();
        // Enemies get their numbers copied from the entry, unlike soldiers, which point to their
        // settings.
        unit->_health = d._health;
        unit->_damage = d._damage;
        // This order matters: DressUnit attaches the model, the search below finds it, and Arm
        // then looks for fire points, heads and barrels inside it. Arming earlier would find none
        // of them and fall back to the substitutes.
        DressUnit(root, *unit, EnemyModel(d), SceneStyle::TEAM_ENEMY, SceneStyle::HEALTH_ENEMY, 1.25f);
        GameObject* model = FindChild(root, "Model");
        Arm(*unit, EnemyParts{d, root, model, model ? &model->transform() : &root.transform()});
        return unit;
    }
}

}  // namespace

Template<Unit> BattleTemplates::Soldier(const UnitSettings& settings) {
    // The builder and the units it makes keep this pointer, so the settings must outlive them all.
    // Do not pass a temporary.
    const UnitSettings* s = &settings;
    return Template<Unit>(settings.Name, [s](GameObject& root) -> Unit* {
        PlayerUnit* unit = nullptr;
        switch (s->Type) {
#define KROVELA_SOLDIER_CASE(kind, value, soldier, soldierModel, enemy, enemyModel) \
    case ::UnitType::kind:                                                          \
        unit = AddSoldier<soldier>(root);                                           \
        break;
            // The table expands into one case per kind, so a kind added there is handled here with
            // no edit. The macro takes the full row but uses just the kind and the soldier class,
            // and it is undefined straight after, because Enemy expands the same table
            // differently.
            KROVELA_UNIT_KINDS(KROVELA_SOLDIER_CASE)
#undef KROVELA_SOLDIER_CASE
        }
        // Reached with null when the stored type matches no row of the table, for example a number
        // from data that names no kind. The unit is then a warrior, and ModelName picks the
        // warrior's model to match.
        if (!unit) unit = AddSoldier<PlayerUnitWarrior>(root);
        unit->_settings = s;
        DressUnit(root, *unit, ModelName(s->Type), SceneStyle::TEAM_PLAYER, SceneStyle::HEALTH_PLAYER, 1.25f);
        // Found after DressUnit has attached it. If there is no child of that name, _model keeps
        // its default.
        if (GameObject* model = FindChild(root, "Model")) unit->_model = &model->transform();
        return unit;
    });
}

Template<EnemyUnit> BattleTemplates::Enemy(const EnemyTemplateData& data) {
    // Copied into the builder, so the entry passed in may change or go away afterwards without
    // affecting the template.
    EnemyTemplateData d = data;
    return Template<EnemyUnit>(d.Name, [d](GameObject& root) -> EnemyUnit* {
        switch (d.Kind) {
#define KROVELA_ENEMY_CASE(kind, value, soldier, soldierModel, enemy, enemyModel) \
    case ::UnitType::kind:                                                        \
        return AddEnemy<enemy>(root, d);
            // Each row becomes a case that returns at once, so the line after the switch is
            // reached just for a kind value outside the table.
            KROVELA_UNIT_KINDS(KROVELA_ENEMY_CASE)
#undef KROVELA_ENEMY_CASE
        }
        // Such an enemy still has its health, damage, model and bar from the entry; it merely has
        // no behaviour beyond the base class.
        return AddEnemy<EnemyUnit>(root, d);
    });
}

namespace {
// Projectiles and effects come from the model library; the units destroy them when done.
Template<GameObject> LibraryEffect(const std::string& name) {
    // One name serves as both the template's name and the model's name in the library. It is
    // captured by value, as the argument may be a temporary string. The result is the root object
    // itself, so a unit that destroys it removes the attached model too.
    return Template<GameObject>(name, [name](GameObject& root) -> GameObject* {
        SceneModels::Attach(root, name);
        return &root;
    });
}
}  // namespace

Template<GameObject> BattleTemplates::Arrow() {
    return LibraryEffect("Arrow");
}
Template<GameObject> BattleTemplates::Beam() {
    return LibraryEffect("Beam");
}
Template<GameObject> BattleTemplates::ShotFlash() {
    return LibraryEffect("ShotFlash");
}
Template<GameObject> BattleTemplates::Bolt() {
    return LibraryEffect("Bolt");
}
Template<GameObject> BattleTemplates::Ball() {
    return LibraryEffect("Ball");
}
Template<GameObject> BattleTemplates::LightningBall(bool enemy) {
    // The two sides use separate library models, and so separate template names.
    return LibraryEffect(enemy ? "EnemyLightningBall" : "LightningBall");
}
Template<GameObject> BattleTemplates::LightningStrike(bool enemy) {
    return LibraryEffect(enemy ? "EnemyLightningStrike" : "LightningStrike");
}

// The colour lives in the builder, while the name is the same for all colours, so the name alone
// does not tell two puffs apart.
Template<engine::ParticleSystem> BattleTemplates::DeathPuff(glm::vec4 color) {
    return Template<engine::ParticleSystem>(
        "DeathPuff", [color](GameObject& root) { return ModelLibrary::DeathPuff(root, color); });
}

// Shared by the scenery builder and by BattleScene, which hands the same length to the randomizer.
// Changing it in one place keeps the two in step; any type other than 3x3 counts as 4x4.
float BattleTemplates::SceneryLength(::FieldType type) {
    return type == ::FieldType::Field_3x3 ? 10.0f : 12.0f;
}

// The variant goes into both the name and the generated scenery: a 4x4 field with variant 2 gives
// "Scenery4x4_2", four cells to a side and a length of 12.
Template<EnvironmentPiece> BattleTemplates::Scenery(::FieldType type, int variant) {
    std::string name =
        std::string(type == ::FieldType::Field_3x3 ? "Scenery3x3_" : "Scenery4x4_") + std::to_string(variant);
    return Template<EnvironmentPiece>(name, [type, variant](GameObject& root) -> EnvironmentPiece* {
        auto* piece = root.AddComponent<EnvironmentPiece>();
        // The piece records its own field type, the same one it is listed under in the randomizer.
        piece->FieldType = type;
        SceneModels::AttachScenery(root, type == ::FieldType::Field_3x3 ? 3 : 4, SceneryLength(type),
                                   variant);
        return piece;
    });
}

// Makes a chain of root, offset and pointer. The root is what callers place and switch on or off,
// the offset holds the height of 1.6, and the pointer is left free for the animation.
GameObject* BattleTemplates::TutorialMarker(GameObject& parent) {
    GameObject* root = Child(parent, "TutorialMarker");
    // The marker bobs and spins in its own local space, so it hangs below a raised offset.
    GameObject* offset = Child(*root, "Offset", glm::vec3(0.0f, 1.6f, 0.0f));
    GameObject* bob = Child(*offset, "Pointer");
    SceneModels::Attach(*bob, "TutorialMarker");
    // On the pointer and not on the root, because its movement rewrites the local position and
    // would otherwise undo the placing of the marker.
    bob->AddComponent<TutorialPointMarker>();
    // Switching off the root hides the offset, pointer and model together.
    root->SetActive(false);
    return root;
}
