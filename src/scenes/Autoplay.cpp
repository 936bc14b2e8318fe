/*
 * Plays battles without a player: a bot picks a cell, the tap goes in through the world's input,
 * and fixed frames advance the game until OnGameOver fires or time runs out. Run loops over
 * PlayOne, prints each result and reloads the scene in between. PlayOne needs the battle scene
 * already loaded, and it returns an empty, unfinished result when the stage, field or manager is
 * absent.
 */
#include "scenes/Autoplay.h"

#include <iomanip>

#include "battle/BattleBot.h"
#include "battle/BattleController.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "game/GlobalConstants.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/SceneController.h"
#include "squad/MoneyController.h"

Autoplay::Result Autoplay::PlayOne(engine::World& world, double maxGameSeconds) {
    Result result;
    auto* stage = world.FindObjectOfType<StageController>();
    auto* playerField = world.FindObjectOfType<PlayerField>();
    auto* tutorial = world.FindObjectOfType<TutorialController>();
    auto* manager = world.FindObjectOfType<GameManager>();
    if (!stage || !playerField || !manager) return result;

    // The battle is set up before its first frame.
    world.Frame(FRAME_TIME);
    auto* battle = world.FindObjectOfType<BattleController>();
    auto* money = MoneyController::Instance();
    int moneyBefore = money ? money->Amount() : 0;
    result.levelIndex = manager->LevelIndex();
    if (battle && battle->CurrentLevel()) result.stageCount = battle->CurrentLevel()->StageCount();

    bool over = false;
    bool victory = false;
    // The handler writes to this call's locals, so it must be removed before PlayOne returns.
    auto id = GameManager::OnGameOver.Add([&](bool v) {
        over = true;
        victory = v;
    });

    BattleBot bot(*stage, *playerField, tutorial);
    engine::Input& input = world.input();
    double start = world.clock.time;
    bool pressed = false;
    bool awaitingTurn = false;
    double lastAccepted = -1.0;
    while (!over && world.clock.time - start < maxGameSeconds) {
        // A tap takes two frames: the press is seen by one Frame, the release by the next.
        if (pressed) {
            input.ReleasePointer(input.PointerPosition());
            pressed = false;
        } else if (bot.CanTap()) {
            engine::Camera* camera = engine::Camera::Main();
            if (FieldCell* cell = bot.ChooseCell(); cell && camera) {
                glm::vec3 screen = camera->WorldToScreenPoint(cell->TapPoint());
                input.PressPointer(glm::vec2(screen));
                pressed = true;
                awaitingTurn = true;
            }
        }
        world.Frame(FRAME_TIME);
        ++result.frames;
        // A tap counts as a turn only once the stage starts one. The first only sets the mark:
        // turns accepted at 2.0 and 3.5 on the unscaled clock give one wait of 1.5.
        if (awaitingTurn && stage->IsTurnInProgress()) {
            ++result.turns;
            awaitingTurn = false;
            if (lastAccepted >= 0.0) result.waits.push_back(world.clock.unscaledTime - lastAccepted);
            lastAccepted = world.clock.unscaledTime;
        }
    }
    GameManager::OnGameOver.Remove(id);

    result.finished = over;
    result.victory = victory;
    result.gameSeconds = world.clock.time - start;
    // A victory adds the stage it was won on: won with CurrentStage() at 2, the result is 3.
    if (battle) result.stagesCleared = battle->CurrentStage() + (victory ? 1 : 0);
    if (money) result.moneyPaid = money->Amount() - moneyBefore;
    return result;
}

int Autoplay::Run(engine::World& world, int battles, std::ostream& out) {
    int unfinished = 0;
    for (int i = 0; i < battles; ++i) {
        if (world.ActiveSceneName() != GlobalConstants::SCENE_BATTLE)
            world.LoadSceneNow(GlobalConstants::SCENE_BATTLE);
        Result r = PlayOne(world);
        out << "battle " << (i + 1) << ": level " << LevelDataStorage::LevelNumber(r.levelIndex)
            << ", stages cleared " << r.stagesCleared << "/" << r.stageCount << ", "
            << (r.finished ? (r.victory ? "victory" : "defeat") : "unfinished") << ", turns " << r.turns
            << ", money paid " << r.moneyPaid << ", game seconds " << std::fixed << std::setprecision(1)
            << r.gameSeconds << std::defaultfloat << "\n";
        out.flush();
        // A defeat does not count against the exit status, which is 1 only when a battle gave no
        // result.
        if (!r.finished) ++unfinished;
        // Restart as the result panel's button does: the scene reloads at the end of the frame.
        SceneController::LoadBattleScene();
        // Without this frame the next PlayOne would look up the objects of the finished battle.
        world.Frame(FRAME_TIME);
    }
    return unfinished == 0 ? 0 : 1;
}
