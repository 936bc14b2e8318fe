#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer, own active flag, a transform with parent and
// children, and the components attached to it. Created and destroyed through
// its World; it owns its components.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return _world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Destruction was requested this frame; the object is still readable until the frame ends.
    bool IsDestroyPending() const { return _destroyPending; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }

    // Adds this object's live components of type T to out (no list of its own:
    // searches over the whole world call this for every object each frame).
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
    }

    // Calls f for each live component of type T, in the order they were added.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) f(*t);
    }

    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() {
        for (GameObject* g = this; g;
             g = g->_transform.Parent() ? &g->_transform.Parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Called by Transform when the parent changed: active-in-hierarchy may change.
    void OnParentChanged();

private:
    friend class World;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !_activeInHierarchy) return;
        AppendComponents(out);
        for (Transform* child : _transform.Children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void RunActivation(Component& c);
    void RunDeactivation(Component& c);

    World& _world;
    Transform _transform;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _dontDestroyOnLoad = false;
    int _worldIndex = -1;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
