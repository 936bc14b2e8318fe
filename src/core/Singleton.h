#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"

// Base of a scene component of which each scene holds one: the newest created
// becomes the instance, and a destroyed one clears it. T is the derived type.
template <class T>
class Singleton : public engine::Component {
public:
    // The stored instance; when none is stored, the first active T of the loaded
    // scene (possibly none).
    static T* Instance() {
        if (!_instance && engine::World::HasCurrent())
            _instance = engine::World::Current().FindObjectOfType<T>();
        return _instance.Get();
    }

protected:
    void Awake() override { _instance = static_cast<T*>(this); }
    // Clears whichever instance is stored: the next Instance() looks it up again.
    void OnDestroy() override { _instance = nullptr; }

private:
    // Reads as none once its object is destroyed, even in a world that is gone.
    static inline engine::Ref<T> _instance;
};
