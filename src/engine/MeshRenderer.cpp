/*
 * Keeps the renderer in its world's inEffect() registry while enabled, and derives a world-space
 * box from the mesh's local bounds.
 */
#include "engine/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void MeshRenderer::OnEnable() {
    world().inEffect().Add(*this);
}

void MeshRenderer::OnDisable() {
    world().inEffect().Remove(*this);
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

Bounds MeshRenderer::WorldBounds() const {
    glm::vec3 origin = transform().Position();
    if (!mesh || mesh->positions.empty()) return {origin, origin};
    glm::mat4 m = transform().LocalToWorld();
    const Bounds& b = mesh->bounds;
    Bounds out{glm::vec3(m * glm::vec4(b.min, 1.0f)), glm::vec3(m * glm::vec4(b.min, 1.0f))};
    // Under rotation any corner can become an extreme, so all eight are transformed. Bits 0, 1 and
    // 2 of i pick max on x, y and z: i = 5 gives (max, min, max).
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                         (i & 4) ? b.max.z : b.min.z);
        out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out;
}

}  // namespace engine
