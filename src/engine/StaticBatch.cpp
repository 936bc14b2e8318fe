#include "engine/StaticBatch.h"

#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MeshFactory.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

namespace engine {

namespace {

// What a merged mesh shares: drawn with one material list, cast into the sun's
// map alike, seen by the same cameras, and near enough to be culled together.
struct Key {
    std::vector<const Material*> materials;
    bool castsShadows;
    int layer;
    long cellX, cellZ;
    bool operator<(const Key& o) const {
        return std::tie(materials, castsShadows, layer, cellX, cellZ) <
               std::tie(o.materials, o.castsShadows, o.layer, o.cellX, o.cellZ);
    }
};

struct Group {
    std::vector<MeshRenderer*> renderers;
    std::vector<std::pair<MeshPtr, glm::mat4>> parts;
};

bool Mergeable(const MeshRenderer& r) {
    if (!r.Enabled() || !r.visible || !r.mesh || r.mesh->indices.empty()) return false;
    // See-through parts are drawn back to front, each on its own.
    for (const MaterialPtr& m : r.materials)
        if (m && m->transparent) return false;
    return true;
}

}  // namespace

int CombineStatic(GameObject& root, float cell) {
    if (!(cell > 0.0f)) return 0;
    const glm::mat4 toRoot = glm::inverse(root.transform().LocalToWorld());
    std::map<Key, Group> groups;
    std::vector<Key> order;  // groups in the order first met: the same scene merges alike
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!Mergeable(*r)) continue;
        const glm::vec3 center = r->WorldBounds().Center();
        Key key{{},
                r->castsShadows,
                r->gameObject().Layer(),
                long(std::floor(center.x / cell)),
                long(std::floor(center.z / cell))};
        for (const MaterialPtr& m : r->materials) key.materials.push_back(m.get());
        auto [it, added] = groups.try_emplace(key);
        if (added) order.push_back(key);
        it->second.renderers.push_back(r);
        it->second.parts.emplace_back(r->mesh, toRoot * r->transform().LocalToWorld());
    }
    int merged = 0;
    for (const Key& key : order) {
        Group& group = groups[key];
        if (group.renderers.size() < 2) continue;
        const MeshRenderer& first = *group.renderers.front();
        GameObject* batch = root.world().CreateObject("StaticBatch", &root);
        batch->SetLayer(key.layer);
        auto* r = batch->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::Combine(group.parts, "StaticBatch");
        r->materials = first.materials;
        r->castsShadows = key.castsShadows;
        for (MeshRenderer* part : group.renderers) {
            // Hidden at once: a renderer destroyed is still drawn until the frame ends.
            part->visible = false;
            root.world().Destroy(part);
        }
        merged += int(group.renderers.size());
    }
    return merged;
}

}  // namespace engine
