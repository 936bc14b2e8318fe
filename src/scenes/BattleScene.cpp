/*
 * Assembles the battle scene by hand: it creates the objects, adds their components and assigns
 * the references between them as plain pointers. Camera, fields, scenery and the progress object
 * come first, then the interface, then the battle object whose components tie these together, and
 * last the game manager that holds the battle controller. An object is created before anything
 * that points at it, and the one backward link, from the first-sight hints to the game manager, is
 * filled in at the very end. Settings are not copied here: the components receive addresses of
 * members of the content object.
 */
#include "scenes/BattleScene.h"

#include "analytics/AnalyticsBattle.h"
#include "analytics/AttributionPersistentSingleton.h"
#include "battle/BattleController.h"
#include "battle/EnemyAttackPhase.h"
#include "battle/FirstSightHints.h"
#include "battle/GameOverController.h"
#include "battle/IdleHint.h"
#include "battle/ObjectClicker.h"
#include "battle/PlayerAttackPhase.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "battle/UnitManager.h"
#include "content/GameContent.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/World.h"
#include "field/EnemyField.h"
#include "field/EnvironmentRandomizer.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleTemplates.h"
#include "scenes/CheatsPanel.h"
#include "scenes/SceneStyle.h"
#include "scenes/sound/GameSoundCues.h"
#include "squad/MoneyController.h"
#include "squad/SquadManager.h"

using engine::GameObject;

// The content has to outlive the scene, because components keep pointers to its Config,
// StartedSquad, AllUnits, Combo and AllLevels. The given world must also be the current one during
// this call: BattleTemplates creates its child objects through World::Current(), and the tutorial
// marker is built that way under an object of this world.
void BattleScene::Build(engine::World& world, const GameContent& content) {
    // The attribution host lives in every scene; a copy in a reloaded scene removes itself.
    world.CreateObject("Attribution")->AddComponent<AttributionPersistentSingleton>();

    // From a height of 12 at a pitch of 55 degrees the centre ray reaches ground level after 12 /
    // sin(55), about 14.6 units, which lies well between the clip planes at 0.1 and 100.
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(glm::vec3(0.0f, CAMERA_HEIGHT, 0.0f));
    cameraObject->transform().SetEulerAngles(glm::vec3(CAMERA_PITCH, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = CAMERA_SIZE;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100.0f;
    camera->backgroundColor = SceneStyle::SKY;

    GameObject* playerFieldObject = world.CreateObject("PlayerField");
    auto* playerField = playerFieldObject->AddComponent<PlayerField>();
    // These cells are built with their tap collider on; the enemy grids get cells from the same
    // builder with it off.
    playerField->_cellPrefab = BattleTemplates::Cell(true);

    GameObject* enemyFieldObject = world.CreateObject("EnemyField");
    auto* enemyField = enemyFieldObject->AddComponent<EnemyField>();
    enemyField->_fieldPrefab = BattleTemplates::EnemyFieldTemplate(content);

    GameObject* environmentObject = world.CreateObject("Environment");
    auto* environment = environmentObject->AddComponent<EnvironmentRandomizer>();
    // Adds one size entry and three scenery variants for each of the two field types, so the
    // randomizer ends up with 2 sizes and 6 pieces. A new field type has to be added to this list,
    // and to the side calculation below, which treats anything but 3x3 as 4x4.
    for (::FieldType type : {::FieldType::Field_3x3, ::FieldType::Field_4x4}) {
        int side = type == ::FieldType::Field_3x3 ? 3 : 4;
        // The length comes from the same function the scenery builder uses, so the recorded length
        // and the built piece agree: 10 for a 3x3 field, 12 for a 4x4 one.
        environment->_fieldSizeMatches.push_back(
            {type, glm::ivec2(side, side), BattleTemplates::SceneryLength(type)});
        for (int variant = 0; variant < 3; ++variant)
            environment->_enviroments.push_back({type, BattleTemplates::Scenery(type, variant)});
    }

    // The marker comes back inactive, while its parent "Tutorial" stays active, so activating the
    // marker alone is enough to show it.
    GameObject* marker = BattleTemplates::TutorialMarker(*world.CreateObject("Tutorial"));

    // Money and squad sit on an object of their own, made before the battle object because the
    // unit manager and the game-over controller both take the squad manager.
    GameObject* progress = world.CreateObject("Progress");
    auto* money = progress->AddComponent<MoneyController>();
    money->_mainConfig = &content.Config;
    auto* squadManager = progress->AddComponent<SquadManager>();
    squadManager->_startedSquad = &content.StartedSquad;
    progress->AddComponent<GameSoundCues>();

    // Built before the battle components, which take their panels, texts and stage markers from
    // the returned parts.
    BattleHud::Parts hud = BattleHud::Build();
    // The developers' panel: hidden, with its show/hide button switched off.
    CheatsPanel::Build(*hud.canvas, content);

    GameObject* battle = world.CreateObject("Battle");
    // The unit manager and the game-over controller below share one squad manager and one list of
    // unit settings, so both work on the same squad.
    auto* unitManager = battle->AddComponent<UnitManager>();
    unitManager->_allUnitSettings = &content.AllUnits;
    unitManager->_squadManager = squadManager;
    auto* tutorial = battle->AddComponent<TutorialController>();
    tutorial->_playerField = playerField;
    tutorial->_arrowMarker = marker;
    tutorial->_hintPanel = hud.tutorialHint;
    tutorial->_hintText = hud.tutorialHintText;
    auto* playerAttack = battle->AddComponent<PlayerAttackPhase>();
    playerAttack->_enemyField = enemyField;
    playerAttack->_comboSettings = &content.Combo;
    auto* enemyAttack = battle->AddComponent<EnemyAttackPhase>();
    enemyAttack->_playerField = playerField;
    auto* clicker = battle->AddComponent<ObjectClicker>();
    // The mask must name the layer that BattleTemplates::Cell puts on its root objects. Squad
    // cells and enemy cells share that layer; what keeps an enemy cell from being hit is its
    // disabled collider, not the mask.
    clicker->_clickableLayers = engine::LayerMask::Bit(SceneStyle::LAYER_CELLS);
    auto* stage = battle->AddComponent<StageController>();
    stage->_unitManager = unitManager;
    stage->_playerField = playerField;
    stage->_enemyField = enemyField;
    stage->_playerAttackPhase = playerAttack;
    stage->_enemyAttackPhase = enemyAttack;
    stage->_tutorial = tutorial;
    auto* idleHint = battle->AddComponent<IdleHint>();
    idleHint->_stage = stage;
    idleHint->_playerField = playerField;
    idleHint->_tutorial = tutorial;
    // Added before its own fields are filled, since the first-sight hints just below need its
    // address. Its references follow once that block is done.
    auto* battleController = battle->AddComponent<BattleController>();
    auto* firstSight = battle->AddComponent<FirstSightHints>();
    firstSight->_content = &content;
    firstSight->_battle = battleController;
    firstSight->_stage = stage;
    firstSight->_playerField = playerField;
    firstSight->_panel = hud.firstSightHint;
    firstSight->_text = hud.firstSightText;
    battleController->_camera = camera;
    battleController->_uiStages = hud.stages;
    battleController->_stageController = stage;
    battleController->_environmentRandomizer = environment;
    auto* gameOver = battle->AddComponent<GameOverController>();
    gameOver->_allLevels = &content.AllLevels;
    gameOver->_uiGameOverPanel = hud.gameOverPanel;
    gameOver->_uISquadMoney = hud.squadMoney;
    gameOver->_allUnitSettings = &content.AllUnits;
    gameOver->_squadManager = squadManager;
    gameOver->_stageController = stage;
    // Beside the settlement and after it: handlers hear the game's end in the order
    // they were enabled, so the win is saved before it is reported (a win reported
    // but not saved would be played and reported again).
    battle->AddComponent<AnalyticsBattle>();

    GameObject* managerObject = world.CreateObject("GameManager");
    auto* gameManager = managerObject->AddComponent<GameManager>();
    gameManager->_mainConfig = &content.Config;
    gameManager->_allLevelsSettings = &content.AllLevels;
    gameManager->_battleController = battleController;
    // Set here because the game manager is created after the hints, and it in turn needs the
    // battle controller made beside them.
    firstSight->_manager = gameManager;
}
