/*
 * Turns changes of an object's own flag or of its parent into lifecycle callbacks on its
 * components. SetActive and OnParentChanged both lead to RefreshActiveInHierarchy, which
 * recomputes the effective flag and, when it changed, runs the components and then the children.
 * While the world is building, flags still change but no callbacks run from here.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : _world(world), _transform(*this), _name(std::move(name)) {}

GameObject::~GameObject() {
    MarkDead();
    // Members are destroyed after this body, so each component is already marked dead before the
    // first one goes.
    for (auto& c : _components) c->MarkDead();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    _world.Register(raw);
    if (_activeInHierarchy && !_world.IsBuilding()) RunActivation(*raw);
}

void GameObject::RunActivation(Component& c) {
    if (c._destroyPending || !c.IsAlive()) return;
    if (!c._awoken) {
        // Set before the call, so an activation triggered from inside Awake cannot run it twice.
        c._awoken = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c._enabled && _activeInHierarchy && !c._enableInEffect && !c._destroyPending) {
        c._enableInEffect = true;
        if (!c._dormant) _world.Unpark(c);
        c.OnEnable();
    }
    // Reached for a disabled component too.
    if (!c._started && !c._startQueued) _world.QueueStart(&c);
}

void GameObject::RunDeactivation(Component& c) {
    // Pairs the callbacks: OnDisable runs only after an activation took effect.
    if (!c._enableInEffect) return;
    c._enableInEffect = false;
    c.OnDisable();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform.Parent();
    bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // Under an inactive parent, SetActive(true) only stores the flag: the result stays false and
    // the subtree is left alone.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (!now)  // timed routines end with their object's activity
        for (auto& c : _components) c->StopAllRoutines();
    if (!_world.IsBuilding()) {
        // Indexed, with the size read again each round, because a callback may add components and
        // reallocate the vector; one already activated by Attach passes through RunActivation
        // without repeated callbacks.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (_activeInHierarchy != now) break;  // a callback toggled us again
            if (now)
                RunActivation(c);
            else
                RunDeactivation(c);
        }
    }
    auto children = _transform.Children();  // callbacks may re-parent
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
