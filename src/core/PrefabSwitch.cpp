/*
 * Replaces scene objects with new instances of one template. The tag search fills the object list
 * and hands it to the array pass; that pass and the single swap both end in Swap, which builds the
 * new object before it destroys the old one. A swap may destroy the tool itself, so what is needed
 * afterwards is held in locals.
 */
#include "core/PrefabSwitch.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

// True when destroying candidate would destroy the object that holds the tool.
bool HoldsTool(const engine::GameObject& candidate, engine::GameObject& tool) {
    // Starts at the tool itself and climbs to the root, so its own object counts as well as its
    // ancestors.
    for (engine::Transform* t = &tool.transform(); t; t = t->Parent())
        if (&t->gameObject() == &candidate) return true;
    return false;
}

// Touches nothing of the tool, which may be destroyed by the swap.
void Swap(const engine::Template<engine::GameObject>& prefab, engine::GameObject& oldSceneObject) {
    engine::Transform& old = oldSceneObject.transform();
    const glm::quat rotation = old.Rotation();
    const glm::vec3 position = old.Position();
    const glm::vec3 scale = old.LocalScale();
    engine::Transform* parent = old.Parent();
    engine::World& world = oldSceneObject.world();
    if (engine::GameObject* made = prefab.Instantiate(position, rotation)) {
        made->transform().SetLocalScale(scale);
        if (parent) made->transform().SetParent(parent, true);
    }
    world.DestroyImmediate(&oldSceneObject);
}

}  // namespace

void PrefabSwitch::SwapAllByTag() {
    // The tag is stored in the field, so later runs keep it even if the object's tag changes.
    if (searchByTag.empty()) searchByTag = gameObject().Tag();
    oldSceneObjects.clear();
    for (engine::GameObject* g : world().FindGameObjectsWithTag(searchByTag)) oldSceneObjects.emplace_back(g);
    SwapAllByArray();
}

void PrefabSwitch::SwapAllByArray() {
    if (!newPrefab) {
        engine::Log::Warning("PrefabSwitch on " + gameObject().Name() +
                             " has no template; nothing is replaced");
        return;
    }
    // Copies: swapping the tool's own object frees this component and its fields.
    const engine::Template<engine::GameObject> prefab = newPrefab;
    // With the list P, A, P and the tool a child of P, A is swapped first, then P; the second P
    // then reads as null and is skipped.
    const std::vector<engine::Ref<engine::GameObject>> targets = oldSceneObjects;
    engine::GameObject& tool = gameObject();
    std::vector<engine::Ref<engine::GameObject>> last;
    for (const auto& target : targets) {
        engine::GameObject* g = target.Get();
        if (!g) continue;  // gone, or removed with an object swapped earlier
        if (HoldsTool(*g, tool))
            last.push_back(target);
        else
            Swap(prefab, *g);
    }
    for (const auto& target : last)
        if (engine::GameObject* g = target.Get()) Swap(prefab, *g);
}

void PrefabSwitch::SwapPrefabs(engine::GameObject& oldSceneObject) {
    if (!newPrefab) return;
    // Copied because oldSceneObject may be the tool's own object.
    const engine::Template<engine::GameObject> prefab = newPrefab;
    Swap(prefab, oldSceneObject);
}
