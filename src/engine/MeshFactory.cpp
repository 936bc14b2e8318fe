/*
 * Builds flat-shaded solids centred on the origin. Each shape works out its polygons and hands
 * them to Builder::Face with a rough outward direction; Face settles winding and normal, and Done
 * computes the bounds and returns the result as a shared const mesh. Round shapes raise a segment
 * count that is too small to close them. Combine and Recolored start from finished meshes instead
 * and leave their inputs unchanged.
 */
#include "engine/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TAU = 2.0f * PI;

// Collects flat faces: each face gets its own vertices and one normal, and its
// triangles are wound so that cross(b - a, c - a) points outwards.
struct Builder {
    Mesh mesh;
    glm::vec4 color;

    Builder(std::string name, glm::vec4 c) : color(c) { mesh.name = std::move(name); }

    // Expects the corners of a flat convex polygon in order round its edge, in either direction.
    // Vertices are not shared between faces, which is what keeps the edges hard.
    void Face(std::vector<glm::vec3> poly, glm::vec3 outward) {
        // Drop repeated corners (a sphere's pole squeezes a quad into a triangle).
        std::vector<glm::vec3> pts;
        for (const glm::vec3& p : poly)
            if (pts.empty() || glm::length(p - pts.back()) > 1e-7f) pts.push_back(p);
        while (pts.size() > 1 && glm::length(pts.front() - pts.back()) <= 1e-7f) pts.pop_back();
        // Fewer than three distinct corners enclose no area, so the face is dropped silently.
        if (pts.size() < 3) return;
        glm::vec3 n(0.0f);
        // Summing the cross products round the loop gives a normal whose length is twice the area,
        // wherever the origin lies. A unit square gives length 2, and no single corner has to be
        // well conditioned.
        for (size_t i = 0; i < pts.size(); ++i) n += glm::cross(pts[i], pts[(i + 1) % pts.size()]);
        float len = glm::length(n);
        // Leaves out slivers with almost no area, which would make the division below blow up.
        if (len < 1e-12f) return;
        n /= len;
        // Only the sign of this product matters, so outward may be of any length and merely has to
        // lie on the right side of the face. Reversing the corners and negating the normal
        // together keeps winding and normal in agreement.
        if (glm::dot(n, outward) < 0.0f) {
            std::reverse(pts.begin(), pts.end());
            n = -n;
        }
        // Taken before the corners are appended, so it is the index of this face's first vertex.
        auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (const glm::vec3& p : pts) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(n);
            mesh.colors.push_back(color);
        }
        // Fans out from the first corner: a quad gives (0,1,2) and (0,2,3), and n corners give n -
        // 2 triangles. The fan is why the polygon must be convex.
        for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) {
            mesh.indices.push_back(base);
            mesh.indices.push_back(base + i);
            mesh.indices.push_back(base + i + 1);
        }
    }

    static glm::vec3 Centroid(const std::vector<glm::vec3>& pts) {
        glm::vec3 c(0.0f);
        for (const glm::vec3& p : pts) c += p;
        return c / static_cast<float>(pts.size());
    }

    // Moves the mesh out, so the builder must not be used afterwards.
    MeshPtr Done() {
        mesh.RecalculateBounds();
        // Kept as long as the game runs: without the slack the vectors grew with.
        mesh.positions.shrink_to_fit();
        mesh.normals.shrink_to_fit();
        mesh.colors.shrink_to_fit();
        mesh.indices.shrink_to_fit();
        return std::make_shared<const Mesh>(std::move(mesh));
    }
};

// Angle 0 lies on +x and a quarter turn on +z.
glm::vec3 Around(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Bands of a sphere of radius r around `center`, polar angle from theta0 to theta1.
void SphereBands(Builder& b, glm::vec3 center, float r, int segments, int rings, float theta0, float theta1) {
    for (int i = 0; i < rings; ++i) {
        // The polar angle is measured from +y. From 0 to PI in 4 rings, band 1 runs from 45 to 90
        // degrees. Each band's end uses the same formula as the next one's start, so neighbours
        // meet exactly.
        float t0 = theta0 + (theta1 - theta0) * static_cast<float>(i) / static_cast<float>(rings);
        float t1 = theta0 + (theta1 - theta0) * static_cast<float>(i + 1) / static_cast<float>(rings);
        for (int j = 0; j < segments; ++j) {
            float p0 = TAU * static_cast<float>(j) / static_cast<float>(segments);
            float p1 = TAU * static_cast<float>(j + 1) / static_cast<float>(segments);
            auto at = [&](float t, float p) {
                return center + glm::vec3(r * std::sin(t) * std::cos(p), r * std::cos(t),
                                          r * std::sin(t) * std::sin(p));
            };
            std::vector<glm::vec3> quad{at(t0, p0), at(t0, p1), at(t1, p1), at(t1, p0)};
            // Seen from the sphere's centre, the middle of a patch lies in its outward direction.
            b.Face(quad, Builder::Centroid(quad) - center);
        }
    }
}

}  // namespace

MeshPtr MeshFactory::Box(glm::vec3 size, glm::vec4 color) {
    Builder b("Box", color);
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order: for axis 1 they are 2 and 0. Three axes with two
            // sides each give 6 quads, so 24 vertices and 12 triangles.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<glm::vec3> quad;
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                glm::vec3 p;
                p[axis] = side * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                quad.push_back(p);
            }
            glm::vec3 out(0.0f);
            out[axis] = side;
            b.Face(quad, out);
        }
    return b.Done();
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments, glm::vec4 color) {
    Builder b("Cylinder", color);
    // Fewer than three segments could not enclose a volume.
    segments = std::max(segments, 3);
    float y = height * 0.5f;
    std::vector<glm::vec3> top, bottom;
    for (int j = 0; j < segments; ++j) {
        float a0 = TAU * static_cast<float>(j) / static_cast<float>(segments);
        float a1 = TAU * static_cast<float>(j + 1) / static_cast<float>(segments);
        std::vector<glm::vec3> quad{Around(radius, a0, -y), Around(radius, a1, -y), Around(radius, a1, y),
                                    Around(radius, a0, y)};
        glm::vec3 c = Builder::Centroid(quad);
        // Dropping y leaves a purely radial direction for the wall.
        b.Face(quad, {c.x, 0.0f, c.z});
        top.push_back(Around(radius, a0, y));
        bottom.push_back(Around(radius, a0, -y));
    }
    // Each cap is a single polygon, fanned into segments - 2 triangles.
    b.Face(top, {0, 1, 0});
    b.Face(bottom, {0, -1, 0});
    return b.Done();
}

MeshPtr MeshFactory::Cone(float radius, float height, int segments, glm::vec4 color) {
    Builder b("Cone", color);
    segments = std::max(segments, 3);
    float y = height * 0.5f;
    glm::vec3 tip(0.0f, y, 0.0f);
    std::vector<glm::vec3> base;
    for (int j = 0; j < segments; ++j) {
        float a0 = TAU * static_cast<float>(j) / static_cast<float>(segments);
        float a1 = TAU * static_cast<float>(j + 1) / static_cast<float>(segments);
        std::vector<glm::vec3> tri{Around(radius, a0, -y), Around(radius, a1, -y), tip};
        glm::vec3 c = Builder::Centroid(tri);
        // The side really leans upwards, but a horizontal direction is enough for Face to pick the
        // outer side; the stored normal comes from the corners.
        b.Face(tri, {c.x, 0.0f, c.z});
        base.push_back(Around(radius, a0, -y));
    }
    b.Face(base, {0, -1, 0});
    return b.Done();
}

MeshPtr MeshFactory::Sphere(float radius, int segments, int rings, glm::vec4 color) {
    Builder b("Sphere", color);
    // Two rings are the least that give a body, one band for each half.
    SphereBands(b, glm::vec3(0.0f), radius, std::max(segments, 3), std::max(rings, 2), 0.0f, PI);
    return b.Done();
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments, int capRings, glm::vec4 color) {
    Builder b("Capsule", color);
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Height includes both caps: radius 0.5 and height 2 give half 0.5, so the caps end at y = 1
    // and -1. A height below twice the radius gives a plain sphere, taller than asked for.
    float half = std::max(0.0f, height * 0.5f - radius);
    // The cap rings are counted per hemisphere, not for the whole capsule.
    SphereBands(b, {0, half, 0}, radius, segments, capRings, 0.0f, PI * 0.5f);
    SphereBands(b, {0, -half, 0}, radius, segments, capRings, PI * 0.5f, PI);
    // With half at 0 the hemispheres meet and a wall would have no height.
    if (half > 0.0f)
        for (int j = 0; j < segments; ++j) {
            float a0 = TAU * static_cast<float>(j) / static_cast<float>(segments);
            float a1 = TAU * static_cast<float>(j + 1) / static_cast<float>(segments);
            std::vector<glm::vec3> quad{Around(radius, a0, -half), Around(radius, a1, -half),
                                        Around(radius, a1, half), Around(radius, a0, half)};
            glm::vec3 c = Builder::Centroid(quad);
            b.Face(quad, {c.x, 0.0f, c.z});
        }
    return b.Done();
}

MeshPtr MeshFactory::Plane(float width, float depth, glm::vec4 color) {
    Builder b("Plane", color);
    float x = width * 0.5f, z = depth * 0.5f;
    // One-sided: there is a face towards +y and none below.
    b.Face({{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}, {0, 1, 0});
    return b.Done();
}

MeshPtr MeshFactory::Wedge(glm::vec3 size, glm::vec4 color) {
    Builder b("Wedge", color);
    glm::vec3 h = size * 0.5f;
    // Cross-section corners in (y, z): back bottom, back top, front bottom.
    auto corner = [&](float x, int k) {
        switch (k) {
            case 0:
                return glm::vec3(x, -h.y, -h.z);
            case 1:
                return glm::vec3(x, h.y, -h.z);
            default:
                return glm::vec3(x, -h.y, h.z);
        }
    };
    b.Face({corner(-h.x, 0), corner(-h.x, 1), corner(-h.x, 2)}, {-1, 0, 0});
    b.Face({corner(h.x, 0), corner(h.x, 1), corner(h.x, 2)}, {1, 0, 0});
    b.Face({corner(-h.x, 0), corner(h.x, 0), corner(h.x, 2), corner(-h.x, 2)}, {0, -1, 0});
    b.Face({corner(-h.x, 0), corner(h.x, 0), corner(h.x, 1), corner(-h.x, 1)}, {0, 0, -1});
    // The slope's direction is its edge turned by a right angle in the y-z plane. For size (1,2,4)
    // the edge runs (0,-2,4) and outward is (0,4,2), whose dot product is 0.
    b.Face({corner(-h.x, 1), corner(h.x, 1), corner(h.x, 2), corner(-h.x, 2)}, {0, size.z, size.y});
    return b.Done();
}

MeshPtr MeshFactory::Ring(float radius, float tubeRadius, int segments, int sides, glm::vec4 color) {
    Builder b("Ring", color);
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // u runs round the y axis and v round the tube, with v = 0 on the outer rim. The radius
    // reaches to the middle of the tube, so the outer rim lies at radius + tubeRadius.
    auto at = [&](float u, float v) {
        float d = radius + tubeRadius * std::cos(v);
        return glm::vec3(d * std::cos(u), tubeRadius * std::sin(v), d * std::sin(u));
    };
    for (int i = 0; i < segments; ++i) {
        float u0 = TAU * static_cast<float>(i) / static_cast<float>(segments);
        float u1 = TAU * static_cast<float>(i + 1) / static_cast<float>(segments);
        // Outward is measured from the middle of the tube rather than the origin, because faces on
        // the hole's side point towards the axis.
        glm::vec3 tube = Around(radius, 0.5f * (u0 + u1), 0.0f);
        for (int j = 0; j < sides; ++j) {
            float v0 = TAU * static_cast<float>(j) / static_cast<float>(sides);
            float v1 = TAU * static_cast<float>(j + 1) / static_cast<float>(sides);
            std::vector<glm::vec3> quad{at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
            b.Face(quad, Builder::Centroid(quad) - tube);
        }
    }
    return b.Done();
}

MeshPtr MeshFactory::Combine(const std::vector<std::pair<MeshPtr, glm::mat4>>& parts, std::string name) {
    Mesh out;
    out.name = std::move(name);
    // Sized up front: a model lives as long as the game, and vectors grown by
    // doubling keep up to twice what they hold.
    size_t vertices = 0, indices = 0;
    // This pass must skip and round exactly as the copying loop does, null parts and incomplete
    // trailing triangles included, or the reserved sizes would not match.
    for (const auto& [part, m] : parts) {
        if (!part) continue;
        vertices += part->positions.size();
        indices += part->indices.size() / 3 * 3;
    }
    out.positions.reserve(vertices);
    out.normals.reserve(vertices);
    out.colors.reserve(vertices);
    out.indices.reserve(indices);
    for (const auto& [part, m] : parts) {
        if (!part) continue;
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // turns (1,1,0) into (0.5,1,0) before it is normalised. The matrix must therefore be
        // invertible.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        // A negative determinant means the transform mirrors the part, which reverses its winding;
        // swapping the last two indices of each triangle below turns it back.
        bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        // Part indices count from 0, so they are shifted by the vertices already merged.
        auto base = static_cast<std::uint32_t>(out.positions.size());
        for (size_t i = 0; i < part->positions.size(); ++i) {
            out.positions.push_back(glm::vec3(m * glm::vec4(part->positions[i], 1.0f)));
            // A part with too few normals or colours is filled up with an upward normal and white,
            // keeping the arrays equally long.
            glm::vec3 n = i < part->normals.size() ? normalMatrix * part->normals[i] : glm::vec3(0, 1, 0);
            float len = glm::length(n);
            out.normals.push_back(len > 1e-12f ? n / len : n);
            out.colors.push_back(i < part->colors.size() ? part->colors[i] : glm::vec4(1.0f));
        }
        for (size_t i = 0; i + 2 < part->indices.size(); i += 3) {
            out.indices.push_back(base + part->indices[i]);
            out.indices.push_back(base + part->indices[mirrored ? i + 2 : i + 1]);
            out.indices.push_back(base + part->indices[mirrored ? i + 1 : i + 2]);
        }
    }
    out.RecalculateBounds();
    return std::make_shared<const Mesh>(std::move(out));
}

MeshPtr MeshFactory::Recolored(const MeshPtr& mesh, glm::vec4 color) {
    // A null mesh comes back as null.
    if (!mesh) return mesh;
    // Copies the whole mesh because the original may be shared by other holders.
    Mesh copy = *mesh;
    std::fill(copy.colors.begin(), copy.colors.end(), color);
    // Brings the colours to one per vertex when the source had more or fewer.
    copy.colors.resize(copy.positions.size(), color);
    return std::make_shared<const Mesh>(std::move(copy));
}

}  // namespace engine
