#pragma once
#include <string>

namespace engine {
class GameObject;
}

// Puts the named procedural model under a scene object: a child named "Model" with
// its mesh renderers (and named parts such as "Head" or "Barrel" where a unit turns them).
class SceneModels {
public:
    static engine::GameObject& Attach(engine::GameObject& parent, const std::string& modelName);
    // One scenery piece: ground and decoration around a battlefield of the given width.
    static void AttachScenery(engine::GameObject& parent, int fieldWidth, float length, int variant);
};
