#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A reference to a scene object or component that reads as none once the object
// has been destroyed (at the end of the frame of its destruction). It never
// touches freed memory: liveness is read from the shared life token.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) : _ptr(ptr), _life(ptr ? ptr->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Raw()), _life(other.Token()) {}

    T* Get() const { return (_ptr && _life->alive) ? _ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("the object of this reference has been destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when a reference was set at all, even if its object is gone since.
    bool IsSet() const { return _ptr != nullptr; }
    // The pointer as stored, for identity comparison only; never dereference it.
    T* Raw() const { return _ptr; }
    const LifeToken& Token() const { return _life; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _ptr = nullptr;
    LifeToken _life;
};

}  // namespace engine
