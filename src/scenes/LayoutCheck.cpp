/*
 * Drives the running game into a named screen and measures the interface it finds there. Enter
 * picks a route by the state's name: it loads a scene, lets it settle, then acts on it, mostly
 * with taps through the test harness; a step that fails leaves its reason in error and ends the
 * route. Check neither loads nor steps anything, so Enter has to come first.
 */
#include "scenes/LayoutCheck.h"

#include "battle/BattleBot.h"
#include "battle/FirstSightHints.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "game/GlobalConstants.h"
#include "game/LevelDataStorage.h"
#include "scenes/UprightCover.h"

namespace {

// Long enough for every slide, pop-in and fade of the screens to finish.
constexpr double SETTLE_SECONDS = 2.0;

// A missing object is reported, not tapped, so a renamed button shows up as an error that names
// both the object and the scene.
bool TapOn(engine::World& world, engine::testing::Harness& harness, const std::string& name,
           std::string& error) {
    engine::GameObject* target = world.Find(name);
    if (!target) {
        error = "no " + name + " in scene " + world.ActiveSceneName();
        return false;
    }
    harness.TapOn(*target);
    return true;
}

bool StartBattle(engine::World& world, engine::testing::Harness& harness, int level, std::string& error) {
    // The level goes into the save before the load, since LoadSceneNow is told only the scene's
    // name.
    LevelDataStorage::SaveData(level);
    world.LoadSceneNow(GlobalConstants::SCENE_BATTLE);
    // Set up once the stage can take a tap (the camera has come to rest).
    StageController* stage = nullptr;
    // The stage is looked up again on every check, as it may not exist yet in the first steps. The
    // limit of 600 keeps a battle that never gets ready from hanging the caller.
    const bool ready = harness.StepUntil(
        [&] {
            stage = world.FindObjectOfType<StageController>();
            return stage && !stage->IsTurnInProgress();
        },
        600);
    if (!ready) error = "the battle never became ready for a tap";
    harness.StepSeconds(SETTLE_SECONDS);
    return ready;
}

}  // namespace

const std::vector<std::string>& LayoutCheck::States() {
    // Each name here needs its branch in Enter, or Enter fails with its "no screen called" error.
    static const std::vector<std::string> states = {
        "map",          "battle-turn",   "battle-tutorial", "battle-first-sight",
        "squad-editor", "squad-details", "settings",        "leave-dialog",
        "victory",      "defeat"};
    return states;
}

const std::vector<glm::ivec2>& LayoutCheck::Viewports() {
    static const std::vector<glm::ivec2> viewports = {{360, 640}, {390, 844}, {412, 915},
                                                      {430, 932}, {844, 390}, {820, 1180}};
    return viewports;
}

bool LayoutCheck::Enter(engine::World& world, const std::string& state, std::string& error) {
    // A screen that asks for the phone upright is reached upright and then turned,
    // as a player turning the phone mid-game would see it.
    const glm::vec2 screen = world.input().ScreenSize();
    // Swaps width and height, enters again, then turns back: an 844 by 390 screen that needs the
    // cover is entered at 390 by 844. The recursion ends only because the swapped shape needs no
    // cover. The size is restored on failure too, and the extra settling gives the interface time
    // to take up its turned layout.
    if (UprightCover::Needed(screen, world.input().PixelsPerPoint())) {
        world.input().SetScreenSize(glm::vec2(screen.y, screen.x));
        const bool entered = Enter(world, state, error);
        world.input().SetScreenSize(screen);
        engine::testing::Harness(world).StepSeconds(SETTLE_SECONDS);
        return entered;
    }
    engine::testing::Harness harness(world);
    if (state == "map" || state == "settings") {
        world.LoadSceneNow(GlobalConstants::SCENE_MAP);
        harness.StepSeconds(SETTLE_SECONDS);
        if (state == "settings" && !TapOn(world, harness, "SettingsButton", error)) return false;
    } else if (state == "squad-editor" || state == "squad-details") {
        world.LoadSceneNow(GlobalConstants::SCENE_SQUAD_EDITOR);
        harness.StepSeconds(SETTLE_SECONDS);
        if (state == "squad-details" && !TapOn(world, harness, "ItemWarrior", error)) return false;
    } else if (state == "battle-tutorial") {
        if (!StartBattle(world, harness, 0, error)) return false;
    } else if (state == "battle-first-sight") {
        // The first level after the tutorial brings in the enemies' strike back; its line
        // shows however often this folder was used before.
        for (const std::string& thing : FirstSightHints::Things())
            engine::Preferences::DeleteKey(FirstSightHints::SaveKey(thing));
        if (!StartBattle(world, harness, 1, error)) return false;
        const auto* hints = world.FindObjectOfType<FirstSightHints>();
        if (!hints || hints->Shown().empty()) {
            error = "the first level after the tutorial shows no first-sight line";
            return false;
        }
    } else if (state == "battle-turn") {
        if (!StartBattle(world, harness, 1, error)) return false;
        auto* stage = world.FindObjectOfType<StageController>();
        auto* field = world.FindObjectOfType<PlayerField>();
        BattleBot bot(*stage, *field, world.FindObjectOfType<TutorialController>());
        // A tap that is not allowed and a bot that finds no cell both end as null and share one
        // error.
        FieldCell* cell = bot.CanTap() ? bot.ChooseCell() : nullptr;
        if (!cell) {
            error = "no soldier to tap";
            return false;
        }
        harness.TapOn(cell->gameObject());
        // Caught with the combo announced and the group on its way.
        harness.StepSeconds(0.5);
        // The half second has to fall inside the turn: if the turn never began or is already over,
        // this is not the state asked for.
        if (!stage->IsTurnInProgress()) {
            error = "the tap started no turn";
            return false;
        }
        // Leaves before the shared settling below, which would run the turn on for two more
        // seconds.
        return true;
    } else if (state == "leave-dialog" || state == "victory" || state == "defeat") {
        if (!StartBattle(world, harness, 1, error)) return false;
        if (state == "leave-dialog") {
            if (!TapOn(world, harness, "LeaveButton", error)) return false;
        } else if (auto* manager = world.FindObjectOfType<GameManager>()) {
            // Ends the battle directly instead of playing it out; true stands for victory.
            manager->GameOver(state == "victory");
        } else {
            error = "no game manager in the battle";
            return false;
        }
    } else {
        error = "no screen called \"" + state + "\"";
        return false;
    }
    harness.StepSeconds(SETTLE_SECONDS);
    return true;
}

LayoutCheck::Result LayoutCheck::Check(engine::World& world, const engine::LayoutProbe::Limits& limits) {
    Result result;
    // The faults are worked out from the very list that is returned, so both describe the same
    // moment.
    result.elements = engine::LayoutProbe::Read(world);
    result.faults = engine::LayoutProbe::Faults(result.elements, world.input().ScreenSize(), limits);
    return result;
}
