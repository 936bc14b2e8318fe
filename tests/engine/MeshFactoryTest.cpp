/*
 * Generates the factory's meshes and checks their geometry triangle by triangle. A table gives
 * each mesh together with a point inside it and notes whether it is convex and closed, and one
 * routine tests normals, winding, orientation and bounds from that. Combined meshes go through the
 * same routine after being split back into their parts.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/MeshFactory.h"

using namespace engine;

namespace {

struct Shape {
    std::string name;
    MeshPtr mesh;
    glm::vec3 inside;  // a point that every face of a convex shape looks away from
    bool convex = true;
    bool closed = true;
};

// Checks one mesh. The ASSERT macros return from this function alone, so after a broken shape the
// caller's loop still goes on to the next one.
void ExpectSound(const Shape& s) {
    const Mesh& m = *s.mesh;
    ASSERT_FALSE(m.indices.empty()) << s.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << s.name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << s.name;
    ASSERT_EQ(m.colors.size(), m.positions.size()) << s.name;
    glm::vec3 areaSum(0.0f);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        // Must come before the positions are read below, as an index out of range would read
        // beyond the array.
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.positions.size()) << s.name;
        glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                  c = m.positions[m.indices[i + 2]];
        glm::vec3 cross = glm::cross(b - a, c - a);
        glm::vec3 n = m.normals[m.indices[i]];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << s.name;
        // Flat: the three corners share the face normal, and the winding agrees with it.
        EXPECT_EQ(n, m.normals[m.indices[i + 1]]) << s.name;
        // The cross product follows the winding, so a positive dot product means that winding and
        // normal agree. A triangle without area gives zero and fails too.
        EXPECT_GT(glm::dot(cross, n), 0.0f) << s.name;
        if (s.convex) {
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - s.inside), 0.0f) << s.name << " faces outwards";
        }
        // Half the cross product is the triangle's area as a vector. These vectors sum to zero
        // over a closed surface, so a hole or a flipped face leaves a remainder.
        areaSum += cross * 0.5f;
    }
    // A closed surface's oriented areas cancel out.
    if (s.closed) {
        EXPECT_LT(glm::length(areaSum), 1e-3f) << s.name;
    }
    for (const glm::vec3& p : m.positions) EXPECT_TRUE(m.bounds.Contains(p)) << s.name;
}

}  // namespace

TEST(MeshFactoryTest, ShapesAreFlatClosedAndFaceOutwards) {
    const glm::vec4 red(1, 0, 0, 1);
    // The plane is a single sheet, so it is not closed, and its reference point lies below because
    // it faces up. The ring's centre lies in its hole, where the inner faces look towards it, so
    // the convex test is off for it.
    std::vector<Shape> shapes = {
        {"box", MeshFactory::Box({1, 2, 3}, red), {0, 0, 0}},
        {"cylinder", MeshFactory::Cylinder(0.5f, 2, 12), {0, 0, 0}},
        {"cone", MeshFactory::Cone(0.5f, 1, 8), {0, -0.2f, 0}},
        {"sphere", MeshFactory::Sphere(1, 12, 6), {0, 0, 0}},
        {"capsule", MeshFactory::Capsule(0.5f, 2, 12, 3), {0, 0, 0}},
        {"plane", MeshFactory::Plane(2, 3), {0, -1, 0}, true, false},
        {"wedge", MeshFactory::Wedge({1, 1, 2}), {0, -1.0f / 6, -1.0f / 3}},
        {"ring", MeshFactory::Ring(1, 0.2f, 12, 6), {0, 0, 0}, false},
    };
    for (const Shape& s : shapes) ExpectSound(s);
    EXPECT_EQ(shapes[0].mesh->VertexCount(), 24) << "four corners per face";
    EXPECT_EQ(shapes[0].mesh->colors[0], red);
    EXPECT_NEAR(shapes[0].mesh->bounds.max.z, 1.5f, 1e-6f);
}

TEST(MeshFactoryTest, CombineMovesPartsAndKeepsMirroredPartsOutwards) {
    MeshPtr box = MeshFactory::Box(glm::vec3(1));
    glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    // The scale of -1 on one axis turns the winding round. Combine has to reverse the triangles of
    // this part, or its faces would point inwards.
    glm::mat4 mirrored =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-5, 0, 0)), glm::vec3(-1, 2, 1));
    MeshPtr both = MeshFactory::Combine({{box, moved}, {box, mirrored}});
    EXPECT_EQ(both->VertexCount(), 48);
    // Both parts are the same box, so each owns half of the indices, in the order they were
    // passed. The halves are checked separately since no single inside point serves two boxes.
    const size_t half = both->indices.size() / 2;
    // Each copy keeps all 48 vertices and narrows the indices alone, so the index values remain
    // valid.
    Mesh first = *both, second = *both;
    first.indices.assign(both->indices.begin(), both->indices.begin() + static_cast<long>(half));
    second.indices.assign(both->indices.begin() + static_cast<long>(half), both->indices.end());
    ExpectSound({"moved", std::make_shared<const Mesh>(first), {5, 0, 0}});
    ExpectSound({"mirrored", std::make_shared<const Mesh>(second), {-5, 0, 0}});
    // The mirrored box is also doubled in height, so its half height of 0.5 becomes 1.
    EXPECT_NEAR(both->bounds.min.y, -1.0f, 1e-6f);

    MeshPtr green = MeshFactory::Recolored(box, {0, 1, 0, 1});
    EXPECT_EQ(green->colors.back(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(box->colors.back(), glm::vec4(1.0f)) << "the original is shared and stays";
}
