// What the render cache uploads for a mesh: shared corners welded, triangles
// without area and broken indices dropped, and the triangles hidden inside the
// mesh's own closed parts put last so that opaque draws leave them out.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/MeshFactory.h"
#include "render/HiddenFaces.h"
#include "render/MeshCache.h"

namespace {

using engine::MeshFactory;

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

TEST(MeshWeld, CornersOfCoplanarFacesOfOneColourAreOneVertex) {
    // Two squares side by side in one plane share an edge: 8 corners, 6 vertices.
    auto plane = MeshFactory::Plane(1.0f, 1.0f);
    auto pair = MeshFactory::Combine({{plane, At({0, 0, 0})}, {plane, At({1, 0, 0})}});
    auto welded = render::MeshCache::Weld(*pair);
    EXPECT_EQ(welded.vertices.size(), 6u);
    EXPECT_EQ(welded.indices.size(), pair->indices.size());

    // Different colours or facing keep their own corners: a box's faces stay apart.
    auto twoColours = MeshFactory::Combine(
        {{MeshFactory::Recolored(plane, {1, 0, 0, 1}), At({0, 0, 0})}, {plane, At({1, 0, 0})}});
    EXPECT_EQ(render::MeshCache::Weld(*twoColours).vertices.size(), 8u);
    EXPECT_EQ(render::MeshCache::Weld(*MeshFactory::Box(glm::vec3(1.0f))).vertices.size(), 24u);

    // A triangle whose corners weld into one has no area; an index past the end is dropped.
    engine::Mesh broken = *plane;
    broken.positions.push_back(broken.positions[0] + glm::vec3(1e-7f));
    broken.normals.push_back(broken.normals[0]);
    broken.colors.push_back(broken.colors[0]);
    broken.indices.insert(broken.indices.end(), {0, 4, 1, 0, 1, 99});
    EXPECT_EQ(render::MeshCache::Weld(broken).indices, plane->indices);
}

size_t Outer(const engine::MeshPtr& mesh, std::vector<uint32_t>* order = nullptr) {
    auto welded = render::MeshCache::Weld(*mesh);
    std::vector<glm::vec3> corners;
    for (const auto& v : welded.vertices) corners.push_back(v.position);
    size_t outer = render::OrderOuterFacesFirst(corners, welded.indices);
    EXPECT_EQ(welded.indices.size(), mesh->indices.size()) << "every triangle is kept";
    if (order) *order = welded.indices;
    return outer / 3;
}

TEST(HiddenFaces, WhatLiesInsideAClosedConvexPartComesLast) {
    auto big = MeshFactory::Box(glm::vec3(2.0f));
    auto small = MeshFactory::Box(glm::vec3(0.5f));
    // Wholly inside: the small box's 12 triangles are hidden.
    EXPECT_EQ(Outer(MeshFactory::Combine({{big, At({0, 0, 0})}, {small, At({0.3f, 0, 0})}})), 12u);
    // Sticking out: only its side that stays inside the big box (two triangles) is hidden.
    EXPECT_EQ(Outer(MeshFactory::Combine({{big, At({0, 0, 0})}, {small, At({1.0f, 0, 0})}})), 22u);
    // A trunk end inside a round canopy: the cylinder's top cap (a fan) is hidden.
    auto tree = MeshFactory::Combine({{MeshFactory::Sphere(1.0f), At({0, 2, 0})},
                                      {MeshFactory::Cylinder(0.2f, 2.0f, 8), At({0, 1.2f, 0})}});
    const size_t all = tree->indices.size() / 3;
    EXPECT_EQ(Outer(tree), all - 6u) << "the octagonal cap is six triangles";
    // A block resting on a wider one: its underside faces into the block below and
    // is hidden; the wider top it stands on is seen around it and stays.
    EXPECT_EQ(Outer(MeshFactory::Combine({{big, At({0, 0, 0})}, {small, At({0, 1.25f, 0})}})), 22u);
    // Many parts side by side: each small box is tested against the big one it is in.
    std::vector<std::pair<engine::MeshPtr, glm::mat4>> row;
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f}) row.push_back({big, At({x, 0, 0})});
    for (float x : {0.3f, 3.3f, 9.3f}) row.push_back({small, At({x, 0, 0})});
    row.push_back({small, At({7.0f, 0, 0})});
    EXPECT_EQ(Outer(MeshFactory::Combine(row)), 4 * 12u + 10u);
    // An open shape hides nothing, even around a part.
    EXPECT_EQ(
        Outer(MeshFactory::Combine({{MeshFactory::Plane(4, 4), At({0, 0, 0})}, {small, At({0, -1, 0})}})),
        14u);
}

TEST(HiddenFaces, TheTrianglesSeenFromOutsideAreTheFirstOnes) {
    auto mesh = MeshFactory::Combine({{MeshFactory::Box(glm::vec3(0.5f)), At({0, 0, 0})},
                                      {MeshFactory::Box(glm::vec3(2.0f)), At({0, 0, 0})}});
    std::vector<uint32_t> order;
    ASSERT_EQ(Outer(mesh, &order), 12u);
    auto welded = render::MeshCache::Weld(*mesh);
    for (size_t i = 0; i < 12 * 3; ++i)
        EXPECT_NEAR(glm::length(glm::abs(welded.vertices[order[i]].position)), std::sqrt(3.0f), 1e-4f)
            << "a corner of the big box";
}

}  // namespace
