#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

// Base of every behaviour attached to a scene object. The world calls the
// lifecycle hooks in this order:
//   Awake, then OnEnable, at once when the object is (or becomes) active in its
//   hierarchy (deferred to the end of a template or scene build);
//   Start once, before the component's first Update;
//   FixedUpdate each fixed physics step, Update and LateUpdate every frame, while
//   active and enabled;
//   OnDisable on deactivation, OnEnable on reactivation (Awake first if it never ran);
//   OnDestroy when the object is destroyed at the end of the frame (only if Awake ran).
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }
    // Under a part of the scene that waits its turn (World::SetDormant).
    bool IsDormant() const { return _dormant; }

    // Timed routines of this component: run at once up to their first wait; they
    // stop when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component so that the frame skips it afterwards:
    // most components never override them, and a frame visits every component.
    virtual void FixedUpdate() { _skipFixedUpdate = true; }
    virtual void Update() { _skipUpdate = true; }
    virtual void LateUpdate() { _skipLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // True for a component whose per-frame calls only follow what other code or
    // the pointer changes (a button's tint): alone, they never need a frame.
    virtual bool FollowsOnly() const { return false; }
    // The part of the scene it belongs to fell dormant or woke (IsDormant() tells which).
    virtual void OnDormancyChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Physics;
    friend class RoutineRunner;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableInEffect = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyPending = false;
    bool _startQueued = false;
    bool _skipFixedUpdate = false;
    bool _skipUpdate = false;
    bool _skipLateUpdate = false;
    // While dormant (World::SetDormant) its per-frame calls wait; the phases it
    // left for that are the bits of _parked (1 << phase).
    bool _dormant = false;
    std::uint8_t _parked = 0;
    int _worldIndex = -1;
    int _routineCount = 0;  // routines started and not yet ended
};

}  // namespace engine
