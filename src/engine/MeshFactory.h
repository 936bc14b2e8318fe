#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/Mesh.h"

namespace engine {

// Procedural, flat-shaded shapes centred on the origin (every face has its own
// vertices, so each face has one normal), coloured per vertex with `color`.
// Heights run along y; `segments` is the number of sides around the y axis.
class MeshFactory {
public:
    static MeshPtr Box(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
    static MeshPtr Cylinder(float radius, float height, int segments = 16, glm::vec4 color = glm::vec4(1.0f));
    // Base at y = -height/2, tip at +height/2.
    static MeshPtr Cone(float radius, float height, int segments = 16, glm::vec4 color = glm::vec4(1.0f));
    static MeshPtr Sphere(float radius, int segments = 16, int rings = 8, glm::vec4 color = glm::vec4(1.0f));
    // Full height including both caps.
    static MeshPtr Capsule(float radius, float height, int segments = 16, int capRings = 4,
                           glm::vec4 color = glm::vec4(1.0f));
    // A flat square in the xz plane facing up.
    static MeshPtr Plane(float width, float depth, glm::vec4 color = glm::vec4(1.0f));
    // A prism whose cross-section (in the yz plane) is a right triangle: the full
    // height at z = -depth/2 falling to 0 at z = +depth/2; width along x.
    static MeshPtr Wedge(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
    // A torus lying in the xz plane: ring radius and tube radius.
    static MeshPtr Ring(float radius, float tubeRadius, int segments = 24, int sides = 8,
                        glm::vec4 color = glm::vec4(1.0f));

    // Puts several meshes into one, each moved by its matrix (normals follow).
    static MeshPtr Combine(const std::vector<std::pair<MeshPtr, glm::mat4>>& parts,
                           std::string name = "Combined");
    // A copy with every vertex colour replaced.
    static MeshPtr Recolored(const MeshPtr& mesh, glm::vec4 color);
};

}  // namespace engine
