#pragma once
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace persistent_singleton_detail {
// The unqualified name of a type as written in the code ("AttributionPersistentSingleton").
std::string TypeName(const std::type_info& type);
}  // namespace persistent_singleton_detail

// Base of a scene component that exists once per process and survives scene
// loads: the first one created stays; later copies (for instance the one in a
// scene that is loaded again) destroy their own scene object. T is the derived type.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    static constexpr const char* AUTO_CREATED_SUFFIX = "_AutoCreated";

    // Authored in the scene or template.
    // Persistent Singleton: if this is true, this singleton will auto detach if it
    // finds itself parented on awake.
    bool AutomaticallyUnparentOnAwake = true;

    // An instance is stored and its scene object has not been destroyed.
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // The stored instance, without lookup or creation.
    static T* Current() { return _instance.Get(); }
    // The live instance; looked up in the loaded scenes when none is stored, and
    // created on a new "<Type>_AutoCreated" object when there is none anywhere.
    static T* Instance() {
        if (!HasInstance()) {
            engine::World& world = engine::World::Current();
            T* made = nullptr;
            if (T* found = world.FindObjectOfType<T>()) {
                _instance = found;
            } else {
                engine::World::BuildScope scope(world);
                engine::GameObject* host = world.CreateObject(
                    persistent_singleton_detail::TypeName(typeid(T)) + AUTO_CREATED_SUFFIX);
                made = host->AddComponent<T>();
            }
            // Awake stored it when the scope closed, unless a scene build around
            // this call defers Awake: then store it now, and Awake confirms it.
            if (made && !HasInstance()) _instance = made;
        }
        return _instance.Get();
    }

protected:
    void Awake() override { InitializeSingleton(); }

    virtual void InitializeSingleton() {
        if (AutomaticallyUnparentOnAwake && transform().Parent()) transform().SetParent(nullptr, true);
        T* self = static_cast<T*>(this);
        if (!HasInstance() || _instance.Get() == self) {
            _instance = self;
            world().DontDestroyOnLoad(&gameObject());
            _enabled = true;
        } else {
            world().Destroy(&gameObject());
        }
    }

    // Set when this object became the live instance.
    bool _enabled = false;

private:
    static inline engine::Ref<T> _instance;
};
