#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// A named, authored recipe for an object hierarchy whose root carries a T.
// Instantiating runs the builder inside a build scope, so every component's
// authored values are in place before its Awake and OnEnable run.
template <class T>
class Template {
public:
    // Builds the hierarchy on the given fresh root object and returns its T.
    using Builder = std::function<T*(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : _name(std::make_shared<std::string>(std::move(name))),
          _builder(std::make_shared<Builder>(std::move(builder))) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Template(const Template<U>& other) : _name(other.NamePtr()) {
        if (other.IsSet()) {
            auto b = other.BuilderPtr();
            _builder = std::make_shared<Builder>([b](GameObject& root) -> T* { return (*b)(root); });
        }
    }

    bool IsSet() const { return _builder != nullptr; }
    explicit operator bool() const { return IsSet(); }
    const std::string& Name() const {
        static const std::string none;
        return _name ? *_name : none;
    }

    // Under a parent, keeping the template's own local placement.
    T* Instantiate(Transform* parent = nullptr) const {
        World& world = World::Current();
        World::BuildScope scope(world);
        GameObject* root = world.CreateObject(Name(), parent ? &parent->gameObject() : nullptr);
        return (*_builder)(*root);
    }
    // At a world position and rotation, optionally under a parent.
    T* Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) const {
        World& world = World::Current();
        World::BuildScope scope(world);
        GameObject* root = world.CreateObject(Name(), parent ? &parent->gameObject() : nullptr);
        T* made = (*_builder)(*root);
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        return made;
    }

    const std::shared_ptr<std::string>& NamePtr() const { return _name; }
    const std::shared_ptr<Builder>& BuilderPtr() const { return _builder; }
    friend bool operator==(const Template& a, const Template& b) { return a._builder == b._builder; }

private:
    std::shared_ptr<std::string> _name;
    std::shared_ptr<Builder> _builder;
};

}  // namespace engine
