#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

// Draws a mesh with its object's world transform. Every material of the list
// draws the whole mesh (a mesh has one part); an empty list draws with the
// renderer's default look.
class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool visible = true;
    // Left out of the sun's shadow map: ground that only takes shadows (nothing
    // lies under it to shadow) would fill the whole map at every redraw.
    bool castsShadows = true;

    const std::vector<MaterialPtr>& Materials() const { return materials; }
    void SetMaterials(std::vector<MaterialPtr> list) { materials = std::move(list); }
    // The first material, or none.
    MaterialPtr FirstMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(MaterialPtr material);  // replaces the first slot (adds one when empty)

    // World-space box of the mesh, or the object's position when there is no mesh.
    Bounds WorldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
