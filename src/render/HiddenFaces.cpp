#include "render/HiddenFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace render {

namespace {

// Closed pieces with more faces than this are not tested (the cost of the
// test grows with faces times triangles; the models' primitives stay well below).
constexpr size_t MAX_PIECE_TRIANGLES = 512;

struct Piece {
    std::vector<size_t> triangles;
    std::vector<glm::vec4> planes;  // outward normal, offset: inside where dot(n, p) - w <= 0
    glm::vec3 low{0.0f}, high{0.0f};
    bool solid = false;  // closed and convex
};

int Find(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

}  // namespace

size_t OrderOuterFacesFirst(const std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices) {
    const size_t triangles = indices.size() / 3;
    if (triangles < 8 || positions.empty()) return indices.size();
    glm::vec3 low = positions.front(), high = low;
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const float size = std::max(glm::length(high - low), 1e-6f);
    const float eps = size * 1e-4f;

    // Corners at one place are one corner: a flat-shaded piece's faces meet there.
    std::map<std::array<long, 3>, int> placeOf;
    std::vector<int> place(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 q = positions[i] / (eps * 0.5f);
        std::array<long, 3> key{std::lround(q.x), std::lround(q.y), std::lround(q.z)};
        place[i] = placeOf.emplace(key, int(placeOf.size())).first->second;
    }
    // Pieces: triangles joined through shared places.
    std::vector<int> parent(placeOf.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t t = 0; t < triangles; ++t) {
        const int a = Find(parent, place[indices[t * 3]]);
        for (int k = 1; k < 3; ++k) parent[size_t(Find(parent, place[indices[t * 3 + size_t(k)]]))] = a;
    }
    std::unordered_map<int, Piece> pieces;
    for (size_t t = 0; t < triangles; ++t) pieces[Find(parent, place[indices[t * 3]])].triangles.push_back(t);
    if (pieces.size() < 2) return indices.size();

    auto corner = [&](size_t t, int k) { return positions[indices[t * 3 + size_t(k)]]; };
    for (auto& [id, piece] : pieces) {
        if (piece.triangles.size() > MAX_PIECE_TRIANGLES) continue;
        // Closed: every edge between two places is shared by exactly two triangles.
        std::map<std::pair<int, int>, int> edges;
        for (size_t t : piece.triangles)
            for (int k = 0; k < 3; ++k) {
                int a = place[indices[t * 3 + size_t(k)]], b = place[indices[t * 3 + size_t((k + 1) % 3)]];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        bool closed = true;
        for (const auto& [edge, count] : edges) closed = closed && count == 2;
        if (!closed) continue;
        piece.low = piece.high = corner(piece.triangles.front(), 0);
        for (size_t t : piece.triangles) {
            const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
            for (const glm::vec3& p : {a, b, c}) {
                piece.low = glm::min(piece.low, p);
                piece.high = glm::max(piece.high, p);
            }
            const glm::vec3 n = glm::cross(b - a, c - a);
            const float length = glm::length(n);
            if (length < 1e-12f) continue;
            const glm::vec3 unit = n / length;
            piece.planes.emplace_back(unit, glm::dot(unit, a));
        }
        // Convex: no corner of the piece lies outside any of its faces' planes.
        bool convex = !piece.planes.empty();
        for (const glm::vec4& plane : piece.planes)
            for (size_t t : piece.triangles)
                for (int k = 0; k < 3 && convex; ++k)
                    convex = glm::dot(glm::vec3(plane), corner(t, k)) - plane.w <= eps;
        // A piece without volume hides nothing.
        const glm::vec3 extent = piece.high - piece.low;
        piece.solid = convex && extent.x > eps && extent.y > eps && extent.z > eps;
    }

    auto hiddenIn = [&](size_t t, const Piece& solid) {
        const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
        for (const glm::vec3& p : {a, b, c})
            if (glm::any(glm::lessThan(p, solid.low - eps)) ||
                glm::any(glm::greaterThan(p, solid.high + eps)))
                return false;
        const glm::vec3 n = glm::cross(b - a, c - a);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        for (const glm::vec4& plane : solid.planes) {
            const glm::vec3 normal(plane);
            for (const glm::vec3& p : {a, b, c})
                if (glm::dot(normal, p) - plane.w > eps) return false;
            // On the solid's surface it is hidden only when it faces into the solid
            // (a block's underside on another's top), not when it lies on it facing out.
            if (std::abs(glm::dot(normal, centre) - plane.w) <= eps && glm::dot(normal, n) >= 0.0f)
                return false;
        }
        return true;
    };

    std::vector<char> hidden(triangles, 0);
    for (const auto& [id, piece] : pieces)
        for (size_t t : piece.triangles)
            for (const auto& [otherId, solid] : pieces)
                if (otherId != id && solid.solid && hiddenIn(t, solid)) {
                    hidden[t] = 1;
                    break;
                }
    std::vector<std::uint32_t> ordered;
    ordered.reserve(indices.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t t = 0; t < triangles; ++t)
            if (hidden[t] == pass)
                ordered.insert(ordered.end(), indices.begin() + long(t * 3),
                               indices.begin() + long(t * 3 + 3));
    const size_t outer = size_t(std::count(hidden.begin(), hidden.end(), 0)) * 3;
    indices = std::move(ordered);
    return outer;
}

}  // namespace render
