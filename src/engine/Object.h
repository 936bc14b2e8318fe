#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared liveness flag of a scene object or component. References and waiting
// tasks hold it so that they can find out that the object is gone without ever
// touching the object's memory.
struct LifeState {
    bool alive = true;
};
using LifeToken = std::shared_ptr<LifeState>;

// Raised when code dereferences a reference whose object has been destroyed.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything that lives in a world and can be destroyed.
class Object {
public:
    Object() : _life(std::make_shared<LifeState>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return _life->alive; }
    const LifeToken& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    LifeToken _life;
};

}  // namespace engine
