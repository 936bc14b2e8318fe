/*
 * Plays the game with random pointer input and gathers counts and faults in a report. Each turn of
 * the main loop first looks for a newly loaded scene, then lets the handler for the active scene
 * act, then waits a few frames. Handlers look up the scene's objects afresh on every turn, since a
 * tap may have loaded another scene. A fault loads the map and play goes on from there, until the
 * inputs are spent or ten faults have gathered.
 */
#include "scenes/testing/Soak.h"

#include <cmath>
#include <glm/glm.hpp>
#include <random>

#include "battle/BattleBot.h"
#include "battle/StageController.h"
#include "battle/TutorialController.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "game/GlobalConstants.h"
#include "map/MapController.h"
#include "map/MapMissionMarker.h"
#include "map/PoliceCar.h"
#include "scenes/MapScene.h"
#include "ui/battle/UILeaveDialog.h"
#include "ui/settings/UISettingsPanel.h"

namespace {

// Holds the state of one run. What belongs to a single scene or battle is reset when the load
// count changes, while the report, the random engine and the count of map turns last to the end.
class Player {
public:
    Player(engine::World& world, long long inputs, std::uint64_t seed)
        : _world(world), _harness(world), _rng(seed), _budget(inputs) {}

    Soak::Report Play() {
        GameManager::OnGameOver.Add(
            [this](bool) {
                // Counts the first result of a battle: _gameOver is set right after, so a second
                // notification in the same battle adds nothing.
                if (_inBattle && !_gameOver) ++_report.battlesEnded;
                _gameOver = true;
            },
            this);
        _world.LoadSceneNow(GlobalConstants::SCENE_MAP);
        _harness.Step(1);
        // The budget is checked between turns, so a drag that has begun is finished and the total
        // may end a few inputs above it.
        while (_report.inputs < _budget && _report.faults.size() < 10) {
            // Has to run before the scene's handler, which relies on the battle and editor state
            // being reset for a new scene.
            NoticeSceneChange();
            const std::string& scene = _world.ActiveSceneName();
            if (scene == GlobalConstants::SCENE_MAP)
                PlayMap();
            else if (scene == GlobalConstants::SCENE_BATTLE)
                PlayBattle();
            else if (scene == GlobalConstants::SCENE_SQUAD_EDITOR)
                PlayEditor();
            else
                Fault("an unknown scene " + scene + " is on show");
            Frames(Uniform(1, 12));
        }
        // The handler captured this, so it must be gone before the player is destroyed.
        GameManager::OnGameOver.Remove(static_cast<const void*>(this));
        return _report;
    }

private:
    // --- Inputs ----------------------------------------------------------------------
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng); }
    bool Chance(float p) { return Unit() < p; }

    glm::vec2 RandomPoint() {
        const glm::vec2 size = _world.input().ScreenSize();
        return {Unit() * size.x, Unit() * size.y};
    }
    // Stepping through here keeps both frame counts right. Frames run directly on the harness, as
    // by StepUntil in the probes, are in neither.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _harness.Step(1);
            ++_report.frames;
            ++_framesInScene;
        }
    }
    // Press and release get a frame each, so the world sees them as two separate states of the
    // pointer. A tap therefore costs two inputs.
    void Tap(glm::vec2 at) {
        _harness.PressAt(at);
        Frames(1);
        _harness.ReleaseAt(at);
        Frames(1);
        _report.inputs += 2;
    }
    void TapOn(engine::GameObject& object) { Tap(_harness.ScreenPointOf(object)); }
    // A press, a few moves held for a while each, a release: what a thumb on the joystick does.
    void Drag(glm::vec2 from, glm::vec2 direction, int moves, int framesPerMove) {
        _harness.PressAt(from);
        Frames(1);
        ++_report.inputs;
        glm::vec2 at = from;
        for (int m = 0; m < moves; ++m) {
            // Each move is measured from the press point, not from the last one, so the thumb
            // stays 60 to 180 pixels away along a unit direction. A drag of 4 moves makes 6 inputs
            // with its press and release.
            at = from + direction * (60.0f + 120.0f * Unit());
            _harness.MoveTo(at);
            Frames(framesPerMove);
            ++_report.inputs;
        }
        _harness.ReleaseAt(at);
        Frames(1);
        ++_report.inputs;
    }
    // Any button that would take a tap now.
    engine::Button* RandomButton() {
        std::vector<engine::Button*> live;
        for (engine::Button* b : _world.FindObjectsOfType<engine::Button>())
            if (b->gameObject().ActiveInHierarchy() && b->IsInteractable()) live.push_back(b);
        // Must come before the draw: with no buttons the range would be 0 to -1, which the
        // distribution does not allow.
        if (live.empty()) return nullptr;
        return live[static_cast<size_t>(Uniform(0, static_cast<int>(live.size()) - 1))];
    }
    void TapRandomButtonOrPoint() {
        // Seven times in ten a button is sought; the other turns, and those with no live button,
        // tap a random point.
        if (engine::Button* b = Chance(0.7f) ? RandomButton() : nullptr)
            TapOn(b->gameObject());
        else
            Tap(RandomPoint());
    }

    // --- Scenes ----------------------------------------------------------------------
    void NoticeSceneChange() {
        // Comparing load counts rather than names also notices the same scene being loaded again.
        if (_world.SceneLoadCount() == _loads) {
            // The limit of 108000 frames is half an hour at 60 frames a second. The fault loads
            // the map, so the next call sees a new count and clears the frames.
            if (_framesInScene > Soak::MAX_FRAMES_IN_SCENE)
                Fault("scene " + _world.ActiveSceneName() + " was not left for " +
                      std::to_string(_framesInScene) + " frames");
            return;
        }
        // Must precede the resets below, as it reads the flags of the scene just left. A battle
        // without a result counts as left, whatever caused the load.
        if (_inBattle && !_gameOver) ++_report.battlesLeft;
        _inBattle = false;
        _loads = _world.SceneLoadCount();
        _framesInScene = 0;
        _editorInputs = 0;
        if (_world.ActiveSceneName() == GlobalConstants::SCENE_BATTLE) {
            _inBattle = true;
            _gameOver = false;
            _battleStart = _world.clock.time;
            ++_report.battles;
        }
        if (_world.ActiveSceneName() == GlobalConstants::SCENE_SQUAD_EDITOR) ++_report.editorVisits;
    }

    void PlayMap() {
        auto* map = _world.FindObjectOfType<MapController>();
        auto* car = _world.FindObjectOfType<PoliceCar>();
        if (!map || !car) return Fault("the map has no car or no controller");
        // The settings panel covers the map: drags go to it, not to the car, until
        // it is closed (a random tap may have hit the gear).
        if (auto* settings = _world.FindObjectOfType<UISettingsPanel>(); settings && settings->IsOpen())
            return TapRandomButtonOrPoint();
        const glm::vec2 centre = _world.input().ScreenSize() * 0.5f;
        // The settings panel covers the map: the player taps about in it until a tap closes it.
        auto* settings = _world.FindObjectOfType<UISettingsPanel>();
        if (settings && settings->IsOpen()) return Tap(RandomPoint());
        // Every 40th map turn is a probe. If input is locked on that turn the probe is skipped,
        // and the next chance is 40 turns later.
        if (++_mapInputs % 40 == 0 && !car->IsInputLocked()) return ProbeCar(*car, centre);
        // After a while of wandering, the player heads for the marker along the roads.
        MapMissionMarker* marker = map->MissionMarker();
        // 900 frames, or 15 seconds at 60 frames a second, are left for wandering first.
        if (_framesInScene > 60 * 15 && marker && !car->IsInputLocked())
            return HeadFor(*car, marker->transform().Position(), centre);
        // Three turns in four are drags and nearly all the rest are taps; one in a hundred goes
        // for the squad button, so trips to the editor stay rare.
        const float roll = Unit();
        if (roll < 0.75f) {
            const float angle = Unit() * 6.2831853f;
            Drag(RandomPoint(), glm::vec2(std::cos(angle), std::sin(angle)), Uniform(1, 4), Uniform(1, 30));
        } else if (roll < 0.99f) {
            Tap(RandomPoint());
        } else if (engine::GameObject* squad = _world.Find("SquadButton")) {
            TapOn(*squad);
        }
    }

    // Drops the height, so distances are measured along the ground. The resulting x and z also
    // serve as the x and y of a thumb direction on the screen.
    static glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

    // The probe: a drag one way or another moves the car (a wall may block one way).
    void ProbeCar(PoliceCar& car, glm::vec2 centre) {
        ++_report.probes;
        const int loads = _world.SceneLoadCount();
        for (glm::vec2 direction : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)}) {
            const glm::vec3 before = car.transform().Position();
            Drag(centre, direction, 1, 30);
            // The load count is compared first: after a load the car may no longer exist, and the
            // short circuit keeps its position from being read. A load is itself a sign that the
            // game is responding.
            if (_world.SceneLoadCount() != loads || glm::length(car.transform().Position() - before) > 0.05f)
                return;
        }
        // The lock is asked again because it may have come on during the four drags, and a locked
        // car is not expected to move.
        if (!car.IsInputLocked()) Fault("drags on the map no longer move the car");
    }

    // Drives by drags to the mission point nearest the car, then round the road
    // loop from point to point to the marker's, and stands still on it. One drag
    // steers for up to half a second, the thumb following the car.
    void HeadFor(PoliceCar& car, glm::vec3 markerPosition, glm::vec2 centre) {
        const auto& points = MapScene::MissionPoints();
        if (points.empty()) return;
        // Returns an index, starting from point 0, so the list must not be empty. On a tie the
        // lower index wins.
        auto nearest = [&](glm::vec2 p) {
            size_t best = 0;
            for (size_t i = 1; i < points.size(); ++i)
                if (glm::length(Flat(points[i]) - p) < glm::length(Flat(points[best]) - p)) best = i;
            return best;
        };
        const size_t goal = nearest(Flat(markerPosition));
        // The waypoint is picked anew after a scene load, or after a wander has set the stored
        // count to -1, which matches no noticed load.
        if (_waypointLoads != _loads) {
            _waypointLoads = _loads;
            _waypoint = nearest(Flat(car.transform().Position()));
            _noProgress = 0;
        }
        // At the goal point the marker's own position is used instead, since the marker may not
        // lie exactly on the point.
        auto target = [&] { return _waypoint == goal ? Flat(markerPosition) : Flat(points[_waypoint]); };
        auto distance = [&] { return glm::length(target() - Flat(car.transform().Position())); };
        // The index runs one way round and wraps: with 8 points, 7 is followed by 0. It stops
        // advancing at the goal.
        if (_waypoint != goal && distance() < 3.0f) _waypoint = (_waypoint + 1) % points.size();
        if (_waypoint == goal && distance() < 1.0f) return Frames(60);  // on the marker: stand still

        if (++_noProgress > 30) {  // stuck on something: a wander, then the road again
            _noProgress = 0;
            // Forces the next call to choose the nearest point from wherever the wander leaves the
            // car.
            _waypointLoads = -1;
            const float angle = Unit() * 6.2831853f;
            return Drag(centre, glm::vec2(std::cos(angle), std::sin(angle)), 1, 40);
        }
        const int loads = _world.SceneLoadCount();
        _harness.PressAt(centre);
        Frames(1);
        ++_report.inputs;
        glm::vec2 thumb = centre;
        // Ten moves of 3 frames make the half second. The direction is worked out again for each
        // move, as the car has moved since the last.
        for (int move = 0; move < 10 && _world.SceneLoadCount() == loads; ++move) {
            const glm::vec2 to = target() - Flat(car.transform().Position());
            // Steering stops at 0.6 on the way to the marker, inside the 1.0 that counts as
            // standing on it. The break also keeps a zero vector away from normalize.
            if (glm::length(to) < (_waypoint == goal ? 0.6f : 3.0f)) break;
            thumb = centre + glm::normalize(to) * 100.0f;
            _harness.MoveTo(thumb);
            Frames(3);
            ++_report.inputs;
        }
        _harness.ReleaseAt(thumb);
        Frames(1);
        ++_report.inputs;
        if (_waypoint != goal && distance() < 3.0f) {
            _waypoint = (_waypoint + 1) % points.size();
            _noProgress = 0;
        }
    }

    void PlayBattle() {
        auto* stage = _world.FindObjectOfType<StageController>();
        auto* field = _world.FindObjectOfType<PlayerField>();
        if (!stage || !field) return Fault("the battle has no stage or no field");
        // The clock counts only against a battle without a result; the time spent on the result
        // panel is free.
        if (!_gameOver && _world.clock.time - _battleStart > Soak::MAX_BATTLE_SECONDS)
            return Fault("a battle did not end within " + std::to_string(int(Soak::MAX_BATTLE_SECONDS)) +
                         " game seconds");
        if (_gameOver) return TapRandomButtonOrPoint();  // the result panel, the leave dialog

        BattleBot bot(*stage, *field, _world.FindObjectOfType<TutorialController>());
        // Drawn once for the whole turn. When the first band cannot be used, because no turn can
        // start or the dialog is open, its share falls to the cell taps, which then take 75
        // percent instead of 40.
        const float roll = Unit();
        auto* dialog = _world.FindObjectOfType<UILeaveDialog>();
        const bool dialogOpen = dialog && dialog->IsActive();  // it covers the field
        if (dialogOpen && Chance(0.7f)) {
            // Most players who paused go on with the battle.
            for (engine::Button* b : _world.FindObjectsOfType<engine::Button>())
                if (b->gameObject().Name() == "ContinueButton" && b->gameObject().ActiveInHierarchy())
                    return TapOn(b->gameObject());
        }
        if (roll < 0.35f && bot.CanTap() && !dialogOpen) {
            // The probe: a tap on the soldier a player would pick starts a turn.
            if (FieldCell* cell = bot.ChooseCell(); cell && engine::Camera::Main()) {
                Tap(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(cell->TapPoint())));
                ++_report.probes;
                // The end of the stage or of the game counts as an answer too, as the tap may come
                // just when the battle is being decided. The wait is 10 frames beyond the two of
                // the tap.
                const bool answered = _harness.StepUntil(
                    [&] { return stage->IsTurnInProgress() || stage->IsStageCompleted() || _gameOver; }, 10);
                // Asked again because the battle may have stopped taking taps in the meantime, and
                // then silence is no fault.
                if (!answered && bot.CanTap()) Fault("a tap on a soldier started no turn");
            }
        } else if (roll < 0.75f) {
            const glm::ivec2 size = field->FieldSize();
            // Any cell will do, even while a turn runs. The offset moves the tap up to 15 pixels
            // each way, so it does not always hit the centre.
            if (FieldCell* cell =
                    field->GetCellByPosition(glm::ivec2(Uniform(0, size.x - 1), Uniform(0, size.y - 1))))
                Tap(_harness.ScreenPointOf(cell->gameObject()) +
                    glm::vec2(Unit() - 0.5f, Unit() - 0.5f) * 30.0f);
        } else if (roll < 0.97f) {
            Tap(RandomPoint());
        } else {
            TapRandomButtonOrPoint();  // the pause and leave dialog, the speed button
        }
    }

    void PlayEditor() {
        // The threshold is drawn anew on each call, so the probe can come on the 16th turn at the
        // earliest and is certain by the 61st.
        if (++_editorInputs > Uniform(15, 60)) {
            // The probe: once the sheet has stopped moving and is closed, the leave
            // button opens the map.
            Frames(40);
            engine::GameObject* leave = nullptr;
            for (engine::Button* b : _world.FindObjectsOfType<engine::Button>()) {
                if (b->gameObject().Name() == "CloseButton") {
                    TapOn(b->gameObject());
                    Frames(40);
                }
                if (b->gameObject().Name() == "LeaveButton") leave = &b->gameObject();
            }
            if (!leave) return Fault("the squad editor has no leave button");
            // Read just before the tap, so a load during the tap's own two frames is counted as an
            // answer.
            const int loads = _world.SceneLoadCount();
            TapOn(*leave);
            ++_report.probes;
            if (!_harness.StepUntil([&] { return _world.SceneLoadCount() != loads; }, 10))
                Fault("the squad editor's leave button did not open the map");
            return;
        }
        TapRandomButtonOrPoint();
    }

    // Callers build the message first, so a scene named in it is the one at fault and not the map.
    // They must not touch the old scene's objects afterwards, because the load below replaces
    // them.
    void Fault(const std::string& what) {
        _report.faults.push_back("after " + std::to_string(_report.inputs) + " inputs: " + what);
        // Start afresh so that one stuck scene does not hide what follows.
        _world.LoadSceneNow(GlobalConstants::SCENE_MAP);
        _harness.Step(1);
    }

    engine::World& _world;
    engine::testing::Harness _harness;
    // The one source of chance in the player, so an extra draw anywhere shifts all the choices
    // after it for a given seed.
    std::mt19937_64 _rng;
    long long _budget;
    Soak::Report _report;
    bool _gameOver = false;
    bool _inBattle = false;
    double _battleStart = 0.0;
    // Starts at -1 so that the first scene is noticed as a change like any other.
    int _loads = -1;
    long long _framesInScene = 0;
    int _editorInputs = 0;
    int _mapInputs = 0;
    // Calls of HeadFor since a drag last ended at a waypoint or a new one was picked; above 30 the
    // car is taken to be stuck.
    int _noProgress = 0;
    size_t _waypoint = 0;
    int _waypointLoads = -1;
};

}  // namespace

Soak::Report Soak::Run(engine::World& world, long long inputs, std::uint64_t seed) {
    return Player(world, inputs, seed).Play();
}
