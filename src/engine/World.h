#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/ComponentIndex.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Input;
class Physics;
class TweenManager;
class RoutineRunner;
class EventSystem;
class Audio;
class Haptics;
class Platform;

// Draws a frame; the windowed build installs one, headless runs have none.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void Draw(World& world) = 0;
};

// Everything that exists: scene objects, the clock, the task scheduler and the
// frame systems. One world is current at a time (tests make a fresh one each).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // --- Scene objects ---------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame; until then the object can be read.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once (an authoring tool operation, not used by the frame's code paths).
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    bool IsPersistent(const GameObject* object) const;

    // Objects with a pending lifecycle start (Awake/OnEnable) are built inside a
    // build scope: components are added and wired first, lifecycle calls follow
    // when the outermost scope closes.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _world;
    };
    bool IsBuilding() const { return _buildDepth > 0; }
    // The world is being torn down (the application quits): effects need not be left behind.
    bool IsShuttingDown() const { return _shuttingDown; }

    // All live root objects and all live objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    const std::vector<GameObject*>& Objects() const { return _objectList; }
    GameObject* Find(const std::string& name) const;  // first active object of that name
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* g : _objectList)
            if (g && (includeInactive || g->ActiveInHierarchy()) && !g->IsDestroyPending())
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* g : _objectList)
            if (g && (includeInactive || g->ActiveInHierarchy()) && !g->IsDestroyPending())
                g->AppendComponents(out);
        return out;
    }

    // --- Scenes ------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _scenes.count(name) > 0; }
    // The registered scenes' names, in name order.
    std::vector<std::string> SceneNames() const;
    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Replaces the current scene at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    int SceneLoadCount() const { return _sceneLoads; }

    // --- The frame ---------------------------------------------------------
    // Runs one frame of the given real duration, in this order:
    //   1. clock: frame count, game time (scaled, capped), real time
    //   2. input: pointer and joystick state of this frame; the interface event
    //      system delivers press, release and click to the topmost element
    //   3. fixed physics steps due by game time: routines waiting for the step,
    //      then trigger enter/exit events
    //   4. pending Start calls
    //   5. Update
    //   6. resumed timed routines, then resumed tasks
    //   7. tweens (game-time and real-time ones)
    //   8. LateUpdate
    //   9. end-of-frame destruction
    //  10. a pending scene load
    //  11. drawing (only when a drawer is installed)
    //  12. sound: the audio output's share of this frame (outputs with a thread of
    //      their own ignore it)
    void Frame(float realDeltaSeconds);
    // Real seconds until the world next has work of its own: 0 while anything
    // runs each frame (a component's per-frame calls, a tween, a routine or task
    // waiting for a frame, a held pointer, a queued start, destruction or scene
    // load), else until the first timed wait ends or the next frame of a tween
    // with an idle frame rate is due; infinity when only input can change
    // anything. A driver may stop calling Frame for that long.
    double SecondsUntilWanted() const;
    // Time that passed without frames while nothing was wanted: the clocks move
    // on as idle frames would have moved them (the fixed steps with them).
    void Rest(double realSeconds);
    // A built part of the scene that waits its turn (a formation further on):
    // while dormant, the per-frame calls (FixedUpdate, Update, LateUpdate) of the
    // components under root are not made and cost the frame nothing; the objects
    // stay active, drawn and started as ever, but their canvases are neither
    // hit by the pointer, laid out nor drawn (what is dormant stands out of
    // view). Waking makes the calls again from the next phase on and brings the
    // canvases back. Components added under root later are not dormant.
    void SetDormant(GameObject& root, bool dormant);
    void SetDrawer(FrameDrawer* drawer) { _drawer = drawer; }
    FrameDrawer* Drawer() const { return _drawer; }

    Clock clock;
    // Frame pacing asked for by the game (vertical sync count, target frame rate;
    // -1 = the platform's default); the windowed driver follows it.
    struct FramePacing {
        int vSyncCount = 1;
        int targetFrameRate = -1;
    } pacing;
    Scheduler scheduler;
    Input& input() { return *_input; }
    Physics& physics() { return *_physics; }
    TweenManager& tweens() { return *_tweens; }
    RoutineRunner& routines() { return *_routines; }
    EventSystem& eventSystem() { return *_eventSystem; }
    // Components in effect, by kind, for the kinds that list themselves there.
    ComponentIndex& inEffect() { return _inEffect; }
    Haptics& haptics() { return *_haptics; }
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    // Sound effects: clips, the mixer and its output (a recorder until a platform installs a device).
    Audio& audio() { return *_audio; }
    // Frame pacing and other window facilities; none in headless runs.
    Platform* platform() const { return _platform; }
    void SetPlatform(Platform* platform) { _platform = platform; }

private:
    friend class GameObject;
    friend class Component;

    void Register(Component* component);
    void QueueStart(Component* component);
    void RunStarts();
    // The per-component calls of a frame, in the order the frame makes them.
    enum class Phase { FixedUpdate, Update, LateUpdate };
    static constexpr int PHASE_COUNT = 3;
    // Passes over Start and destruction queues that keep refilling themselves; past
    // them the rest waits for the next frame (and the log says so).
    static constexpr int MAX_QUEUE_PASSES = 64;
    void RunUpdates(Phase phase);
    // Back into the per-frame lists it left while dormant or not in effect.
    void Unpark(Component& c);
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyNow(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component* component);
    void EndBuild();
    void ReplaceScene(const std::string& name);
    void Compact();
    void DropDeadFromPhases();

    ComponentIndex _inEffect;  // declared first: components leave it while the objects go
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _objectList;  // parallel to _objects, null once destroyed
    std::vector<Component*> _components;   // every attached component, null once destroyed
    // Per frame phase (fixed, update, late), the components that may still override it;
    // one whose base version ran once drops out, so a frame visits only real work.
    std::vector<Component*> _phases[PHASE_COUNT];
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<Ref<GameObject>> _built;
    size_t _deadSlots = 0;  // emptied slots of _objects, _objectList and _components
    int _buildDepth = 0;
    bool _shuttingDown = false;

    std::map<std::string, SceneBuilder> _scenes;
    std::string _activeScene;
    std::string _pendingScene;
    bool _hasPendingScene = false;
    int _sceneLoads = 0;

    std::unique_ptr<Input> _input;
    std::unique_ptr<Physics> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<RoutineRunner> _routines;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<Audio> _audio;
    FrameDrawer* _drawer = nullptr;
    Platform* _platform = nullptr;
    World* _previous = nullptr;
};

}  // namespace engine
