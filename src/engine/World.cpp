/*
 * Keeps a world's objects and components alive, runs them frame by frame and tears them down in a
 * fixed order. Creation fills slot lists in which each entry knows its own index. Start calls and
 * destructions wait in queues of Refs, which Frame drains at set points, so handlers may create or
 * destroy while lists are being walked. Destroyed entries are first nulled in place and freed
 * slots are gathered up later by Compact. Scene loading reuses the same pieces: it destroys the
 * roots that don't persist, then runs a builder inside a build scope that delays activation.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/Audio.h"
#include "engine/EventSystem.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/RoutineRunner.h"
#include "engine/TweenManager.h"

namespace engine {

namespace {
World* g_current = nullptr;

// Parents come before their descendants in the output, so walking it backwards reaches children
// first. The raw pointers hold only until one of the objects is freed.
void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* child : g->transform().Children()) CollectSubtree(&child->gameObject(), out);
}
}  // namespace

World::World()
    : scheduler(clock),
      _input(std::make_unique<Input>()),
      _physics(std::make_unique<Physics>()),
      _tweens(std::make_unique<TweenManager>()),
      _routines(std::make_unique<RoutineRunner>()),
      _eventSystem(std::make_unique<EventSystem>()),
      _haptics(std::make_unique<Haptics>()),
      _audio(std::make_unique<Audio>()) {
    // Worlds stack: the one that was current is remembered here and comes back when this one is
    // destroyed. The frame systems above were built before this point, so during their
    // construction Current() did not yet mean this world.
    _previous = g_current;
    g_current = this;
}

World::~World() {
    World* before = g_current;
    // OnDisable and OnDestroy handlers may ask for World::Current(), so this world must be the
    // current one while its objects go, even if a newer one exists.
    g_current = this;
    _shuttingDown = true;
    // Everything goes, persistent objects included; then every waiting coroutine ends.
    DestroyNow(RootObjects());
    // Handlers run by the line above may have queued further destructions; no later frame will
    // come to pick them up.
    FlushDestroyed();
    Compact();
    _tweens.reset();
    _routines.reset();
    scheduler.CancelAll();
    // Frees objects that handlers created during teardown and nobody destroyed.
    _objects.clear();
    // If another world was current when teardown began, it stays current; otherwise the one before
    // this takes over.
    g_current = (before == this) ? _previous : before;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no world exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

// The old instance is freed here, so references obtained earlier from haptics() end with it. The
// new one must not be null, since haptics() dereferences it unchecked.
void World::SetHaptics(std::unique_ptr<Haptics> haptics) {
    _haptics = std::move(haptics);
}

// --- Objects -----------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = owned.get();
    // The index is the slot in both _objects and _objectList, so the two must grow together.
    // Destruction uses it to empty the slot without a search.
    raw->_worldIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(owned));
    _objectList.push_back(raw);
    if (parent) {
        raw->_transform.SetParent(&parent->transform(), false);
    }
    // Only objects made inside a build scope are noted; EndBuild goes through them in this order
    // to activate their components.
    if (IsBuilding()) _built.emplace_back(raw);
    return raw;
}

// A new component joins all three phase lists, whatever it overrides; RunUpdates later drops it
// from those it doesn't need.
void World::Register(Component* component) {
    component->_worldIndex = static_cast<int>(_components.size());
    _components.push_back(component);
    for (auto& list : _phases) list.push_back(component);
}

// Entries are nulled, not erased, because this can run from a handler while RunUpdates is walking
// the same list by index.
void World::DropDeadFromPhases() {
    // Runs before dead components are freed, so reading their flag is safe.
    for (auto& list : _phases)
        for (Component*& c : list)
            if (c && !c->IsAlive()) c = nullptr;
}

void World::QueueStart(Component* component) {
    component->_startQueued = true;
    // A Ref is stored, so a component freed before its turn reads back as null in RunStarts.
    _startQueue.emplace_back(component);
}

void World::Destroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->_destroyPending) return;
    std::vector<GameObject*> all;
    CollectSubtree(object, all);
    // The whole subtree is marked at once, so lookups skip the children too and a later Destroy on
    // one of them does nothing. Only the top object is queued, as DestroyNow collects the subtree
    // afresh.
    for (GameObject* g : all) g->_destroyPending = true;
    _destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->_destroyPending) return;
    component->_destroyPending = true;
    _componentDestroyQueue.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    // A pending destruction is no obstacle here: the object goes at once, and its queued Ref then
    // yields null in FlushDestroyed.
    if (!object || !object->IsAlive()) return;
    DestroyNow(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, since a scene change decides root by root. IsPersistent likewise
    // asks whichever root the object has at that moment.
    Transform* root = object->transform().Root();
    root->gameObject()._dontDestroyOnLoad = true;
}

bool World::IsPersistent(const GameObject* object) const {
    if (!object) return false;
    const Transform* t = &object->transform();
    while (t->Parent()) t = t->Parent();
    return t->gameObject()._dontDestroyOnLoad;
}

void World::DestroyNow(GameObject* object) {
    DestroyNow(std::vector<GameObject*>{object});
}

// Objects that go together (a scene being unloaded, everything destroyed in one
// frame) first all hear OnDisable, then all hear OnDestroy, and only then is any of
// them freed: a handler that unsubscribes from another doomed object still finds it.
void World::DestroyNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    std::vector<GameObject*> liveRoots;
    std::unordered_set<GameObject*> seen;
    for (GameObject* root : roots) {
        // Roots may repeat or lie inside one another. For A with child B, the list {A, B} skips B
        // as already seen, while {B, A} collects B first and then adds only A.
        if (!root || !root->IsAlive() || root->_worldIndex < 0 || seen.count(root)) continue;
        liveRoots.push_back(root);
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        for (GameObject* g : subtree)
            if (seen.insert(g).second) all.push_back(g);
    }
    for (GameObject* g : all) {
        g->_destroyPending = true;
        // The size is read again on each turn because an OnDisable handler may add components to
        // the object, which could also move the vector's storage.
        for (size_t i = 0; i < g->_components.size(); ++i) g->RunDeactivation(*g->_components[i]);
        for (auto& c : g->_components) c->StopAllRoutines();
    }
    for (GameObject* g : all)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component& c = *g->_components[i];
            // Components that were not awoken get no OnDestroy. The flag is cleared before the
            // call, so a handler that leads back here doesn't trigger it twice.
            if (c._awoken && c.IsAlive()) {
                c._awoken = false;  // OnDestroy runs once
                c.OnDestroy();
            }
        }
    // A surviving parent must let go of its child before that child is freed. Descendants need no
    // such step, as their parents go with them.
    for (GameObject* root : liveRoots) root->transform().DetachFromParent();
    for (GameObject* g : all) {
        for (auto& c : g->_components) {
            c->MarkDead();
            if (c->_worldIndex >= 0) {
                _components[static_cast<size_t>(c->_worldIndex)] = nullptr;
                ++_deadSlots;
            }
            c->_worldIndex = -1;
        }
        g->MarkDead();
        if (g->_worldIndex >= 0) _objectList[static_cast<size_t>(g->_worldIndex)] = nullptr;
    }
    DropDeadFromPhases();
    // Freed children first: nothing below reads a parent, but keep the order tidy.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        if (g->_worldIndex >= 0) {
            auto idx = static_cast<size_t>(g->_worldIndex);
            // The index is copied and cleared first because the reset below frees g.
            g->_worldIndex = -1;
            _objects[idx].reset();
            _objectList[idx] = nullptr;
            // One count covers the object's slot in both parallel lists, which matches the sum
            // that Compact compares against.
            ++_deadSlots;
        }
    }
}

// Follows the order used for whole objects: disable, stop routines, OnDestroy, mark dead, unlist,
// free. The caller's pointer is dangling afterwards.
void World::DestroyComponentNow(Component* component) {
    GameObject& g = component->gameObject();
    g.RunDeactivation(*component);
    component->StopAllRoutines();
    if (component->_awoken) {
        component->_awoken = false;
        component->OnDestroy();
    }
    component->MarkDead();
    if (component->_worldIndex >= 0) {
        _components[static_cast<size_t>(component->_worldIndex)] = nullptr;
        ++_deadSlots;
    }
    component->_worldIndex = -1;
    DropDeadFromPhases();
    auto& list = g._components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            // Erasing frees the component and invalidates the iterator, so the loop must end here.
            list.erase(it);
            break;
        }
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    int pass = 0;
    for (; pass < MAX_QUEUE_PASSES && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++pass) {
        // The queue is emptied into a local first, so a handler that calls Destroy appends to a
        // fresh queue and not to the one being walked; its request is met in the next pass.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& r : components)
            if (Component* c = r.Get()) DestroyComponentNow(c);
        // Taken only after the components are done, so objects queued by their OnDestroy still go
        // in this pass. They go as one batch, which lets doomed objects find each other in their
        // handlers.
        auto queued = std::move(_destroyQueue);
        _destroyQueue.clear();
        std::vector<GameObject*> objects;
        for (auto& r : queued)
            if (GameObject* g = r.Get()) objects.push_back(g);
        DestroyNow(objects);
    }
    if (!_destroyQueue.empty() || !_componentDestroyQueue.empty())
        Log::Warning(
            "World: OnDestroy handlers kept destroying more after " + std::to_string(pass) + " passes; " +
            std::to_string(_destroyQueue.size() + _componentDestroyQueue.size()) +
            " destructions wait for the next frame (does an OnDestroy destroy or create in a loop?)");
}

void World::Compact() {
    // Every list skips the empty slots: they are gathered up once they are a
    // quarter of the lists, so that a frame that destroys a few objects does not
    // pay for all the others.
    if (_deadSlots == 0 || _deadSlots * 4 < _objects.size() + _components.size()) return;
    // With 100 object and 300 component slots, 99 dead ones give 396 < 400 and nothing moves; the
    // hundredth reaches 400 and the lists are packed.
    _deadSlots = 0;
    size_t w = 0;
    // Survivors slide down without changing places, so creation order holds for Find and
    // RootObjects. Each one's stored index must follow its move, or a later destruction would
    // empty someone else's slot.
    for (size_t r = 0; r < _objects.size(); ++r) {
        if (!_objects[r]) continue;
        if (w != r) _objects[w] = std::move(_objects[r]);
        _objects[w]->_worldIndex = static_cast<int>(w);
        ++w;
    }
    _objects.resize(w);
    _objectList.resize(w);
    for (size_t i = 0; i < w; ++i) _objectList[i] = _objects[i].get();
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_worldIndex = static_cast<int>(i);
}

// Returns a copy, so callers can destroy the roots while going through the result.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* g : _objectList)
        if (g && g->IsAlive() && !g->transform().Parent()) roots.push_back(g);
    return roots;
}

GameObject* World::Find(const std::string& name) const {
    for (GameObject* g : _objectList)
        if (g && g->ActiveInHierarchy() && !g->IsDestroyPending() && g->Name() == name) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* g : _objectList)
        if (g && g->ActiveInHierarchy() && !g->IsDestroyPending() && g->CompareTag(tag)) out.push_back(g);
    return out;
}

// --- Build scopes --------------------------------------------------------------

World::BuildScope::BuildScope(World& world) : _world(world) {
    ++_world._buildDepth;
}

World::BuildScope::~BuildScope() {
    // The depth is already zero when EndBuild runs, so objects that Awake or OnEnable handlers
    // create outside a new scope are not added to the list.
    if (--_world._buildDepth == 0) _world.EndBuild();
}

void World::EndBuild() {
    // Moved out first, so a build scope opened by a handler collects and activates its own objects
    // separately.
    auto built = std::move(_built);
    _built.clear();
    for (auto& r : built) {
        GameObject* g = r.Get();
        if (!g || !g->ActiveInHierarchy() || g->IsDestroyPending()) continue;
        for (size_t i = 0; i < g->_components.size(); ++i) {
            // Activating one component may switch its object off; the remaining ones must then not
            // be activated.
            if (!g->ActiveInHierarchy()) break;
            g->RunActivation(*g->_components[i]);
        }
    }
}

// --- Scenes ----------------------------------------------------------------------

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _scenes) names.push_back(name);
    return names;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    _scenes[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("unknown scene: " + name);
    // A second request in the same frame overwrites the first, so the last one wins. An unknown
    // name throws here, at the caller, and not at the end of the frame.
    _pendingScene = name;
    _hasPendingScene = true;
}

void World::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("unknown scene: " + name);
    ReplaceScene(name);
}

void World::ReplaceScene(const std::string& name) {
    std::vector<GameObject*> leaving;
    for (GameObject* root : RootObjects())
        if (!root->_dontDestroyOnLoad) leaving.push_back(root);
    DestroyNow(leaving);
    // Clears out what the leaving objects' handlers queued, along with earlier requests, before
    // the new scene is built.
    FlushDestroyed();
    Compact();
    _activeScene = name;
    ++_sceneLoads;
    // The scope closes on return, after the builder has finished, so components are activated once
    // the scene is wired up. Inside an outer scope, activation waits for that one.
    BuildScope scope(*this);
    _scenes.at(name)(*this);
}

// --- The frame ---------------------------------------------------------------------

void World::RunStarts() {
    int pass = 0;
    for (; pass < MAX_QUEUE_PASSES && !_startQueue.empty(); ++pass) {
        // Components queued by a Start land in the emptied queue and are handled in the next pass
        // of this same frame.
        auto batch = std::move(_startQueue);
        _startQueue.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            if (c->_started || c->_destroyPending || c->_gameObject->_destroyPending) {
                c->_startQueued = false;
                continue;
            }
            if (!c->_enableInEffect) {
                // Out of the queue: its activation queues it again (an inactive
                // object's components cost the frames nothing while they wait).
                c->_startQueued = false;
                continue;
            }
            // Both flags are set before the call because Start may destroy the component at once;
            // c must not be touched after it.
            c->_started = true;
            c->_startQueued = false;
            c->Start();
        }
        if (_startQueue.empty()) return;
    }
    // Reached with an empty queue only when there was nothing to start, and then pass is 0.
    // Otherwise all passes were used up and work remains.
    if (pass == MAX_QUEUE_PASSES)
        Log::Warning("World: Start calls kept creating components to start after " + std::to_string(pass) +
                     " passes; " + std::to_string(_startQueue.size()) +
                     " wait for the next frame (does a Start create a component that creates another?)");
}

void World::RunUpdates(Phase phase) {
    std::vector<Component*>& list = _phases[static_cast<int>(phase)];
    // Components added or unparked during the phase are appended past this count and get their
    // first call in a later run. Indexing is needed because appending may reallocate the list.
    const size_t count = list.size();
    // Kept entries are packed to the front as the loop goes. If B needs no calls, [A, B, C]
    // becomes [A, C, C] with kept at 2, and the erase below removes the last slot.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        bool skip = phase == Phase::FixedUpdate ? c->_skipFixedUpdate
                    : phase == Phase::Update    ? c->_skipUpdate
                                                : c->_skipLateUpdate;
        if (skip) continue;
        // Each phase has its own bit: 1, 2 and 4. A component parked out of Update and LateUpdate
        // holds 6, which tells Unpark the lists to restore.
        if (c->_dormant || !c->_enableInEffect) {
            // Out of the list until it wakes or its activation brings it back.
            c->_parked |= std::uint8_t(1u << static_cast<int>(phase));
            continue;
        }
        // A component that hasn't started yet, or is about to be destroyed, gets no call but keeps
        // its place in the list.
        if (c->_started && c->_enableInEffect && !c->_destroyPending && !c->_gameObject->_destroyPending) {
            switch (phase) {
                case Phase::FixedUpdate:
                    c->FixedUpdate();
                    break;
                case Phase::Update:
                    c->Update();
                    break;
                case Phase::LateUpdate:
                    c->LateUpdate();
                    break;
            }
        }
        // The call may have destroyed it at once (entry nulled) or shown it needs no calls.
        list[kept++] = list[i];
    }
    // Components added while this phase ran sit after `count`; keep them.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

double World::SecondsUntilWanted() const {
    if (!_destroyQueue.empty() || !_componentDestroyQueue.empty() || _hasPendingScene ||
        _input->PointerHeld())
        return 0.0;
    const double tweens = _tweens->SecondsUntilWanted();
    if (tweens <= 0.0) return 0.0;
    // A queued start of a component not in effect waits for whoever enables it.
    for (const Ref<Component>& r : _startQueue)
        if (const Component* c = r.Get(); c && !c->_started && c->_enableInEffect) return 0.0;
    // No fixed step comes while game time stands still.
    for (int phase = clock.timeScale > 0.0f ? 0 : 1; phase < PHASE_COUNT; ++phase)
        for (const Component* c : _phases[phase]) {
            // Unstarted components are passed over here because the start queue above already
            // answers for them.
            if (!c || !c->_started || !c->_enableInEffect || c->FollowsOnly()) continue;
            const bool skip = phase == 0   ? c->_skipFixedUpdate
                              : phase == 1 ? c->_skipUpdate
                                           : c->_skipLateUpdate;
            if (!skip) return 0.0;
        }
    // The nearest timed wait decides: 0.5 s for tweens and 2 s for routines, with a scheduler that
    // waits for nothing, gives 0.5.
    return std::min({tweens, _routines->SecondsUntilDue(clock), scheduler.SecondsUntilDue()});
}

// Only lists the component really left get it back, so it can't be entered twice. It returns at
// the end, and so runs after those that stayed.
void World::Unpark(Component& c) {
    for (int phase = 0; phase < PHASE_COUNT; ++phase)
        if (c._parked & (1u << phase)) _phases[phase].push_back(&c);
    c._parked = 0;
}

void World::SetDormant(GameObject& root, bool dormant) {
    std::vector<GameObject*> all;
    CollectSubtree(&root, all);
    for (GameObject* g : all)
        for (const auto& owned : g->Components()) {
            Component* c = owned.get();
            if (!c || c->_dormant == dormant) continue;
            c->_dormant = dormant;
            // Falling dormant only sets the flag, and RunUpdates parks the component when it next
            // meets it. One that wakes while not in effect keeps its bits until activation.
            if (!dormant && c->_enableInEffect) Unpark(*c);
            c->OnDormancyChanged();
        }
}

void World::Rest(double realSeconds) {
    // Written this way round so that NaN is turned away as well as zero and negative values.
    if (!(realSeconds > 0.0)) return;
    clock.unscaledTime += realSeconds;
    const double game = realSeconds * double(clock.timeScale);
    clock.time += game;
    // Whole steps only, so that the steps keep their grid.
    const double fixed = double(clock.fixedDeltaTime);
    // From fixedTime 1.00 and time 1.05, steps of 0.02 give floor(2.5) = 2 and move fixedTime to
    // 1.04. Otherwise the next Frame would run every step of the rest one by one.
    if (fixed > 0.0) clock.fixedTime += std::floor((clock.time - clock.fixedTime) / fixed) * fixed;
}

void World::Frame(float realDeltaSeconds) {
    if (realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
    // 1. clock
    ++clock.frameCount;
    clock.unscaledDeltaTime = realDeltaSeconds;
    clock.unscaledTime += realDeltaSeconds;
    // The cap comes before the scale: 0.5 real seconds with a cap of 0.1 and a scale of 2 make 0.2
    // of game time, while unscaledTime takes the full 0.5.
    clock.deltaTime = std::min(realDeltaSeconds, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;

    // 2. input and interface events
    _input->BeginFrame();
    _eventSystem->Process(*_input);

    // 3. fixed steps
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-9) {
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        RunUpdates(Phase::FixedUpdate);
        _routines->ResumeFixedStep();
        _physics->FixedStep(clock.fixedDeltaTime);
        clock.inFixedStep = false;
    }

    // 4-5. Start, Update
    RunStarts();
    RunUpdates(Phase::Update);

    // 6. routines, tasks
    _routines->Resume();
    scheduler.Resume();

    // 7. tweens
    _tweens->Update(clock.deltaTime, clock.unscaledDeltaTime);

    // 8. LateUpdate
    RunUpdates(Phase::LateUpdate);

    // 9. end-of-frame destruction
    FlushDestroyed();
    Compact();

    // 10. scene load
    if (_hasPendingScene) {
        // Cleared before the replacement, so a LoadScene made by a handler or the builder stays
        // pending for the next frame.
        _hasPendingScene = false;
        ReplaceScene(_pendingScene);
    }

    // 11. drawing
    if (_drawer) _drawer->Draw(*this);

    // 12. sound: an output without a thread of its own mixes this frame's share
    _audio->Update(realDeltaSeconds);
}

}  // namespace engine
