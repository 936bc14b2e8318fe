#include "render/HiddenFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "render/KeyNumbers.h"

namespace render {

namespace {

// Closed pieces with more faces than this are not tested (the cost of the
// test grows with faces times corners; the models' primitives stay well below).
constexpr size_t MAX_PIECE_TRIANGLES = 512;

struct Piece {
    size_t first = 0, count = 0;        // its triangles: a run of `byPiece`
    size_t firstPlane = 0, planes = 0;  // its faces' planes: a run of `planes`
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
    auto corner = [&](size_t t, int k) { return positions[indices[t * 3 + size_t(k)]]; };

    // Corners at one place are one corner: a flat-shaded piece's faces meet there.
    // Places are numbered by the corners' rounded positions.
    KeyNumbers<std::array<long, 3>> places(positions.size());
    std::vector<int> place(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 q = positions[i] / (eps * 0.5f);
        place[i] = int(places.Number({std::lround(q.x), std::lround(q.y), std::lround(q.z)}).first);
    }

    // Pieces: triangles joined through shared places.
    std::vector<int> parent(places.Count());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t t = 0; t < triangles; ++t) {
        const int a = Find(parent, place[indices[t * 3]]);
        for (int k = 1; k < 3; ++k) parent[size_t(Find(parent, place[indices[t * 3 + size_t(k)]]))] = a;
    }
    std::vector<int> pieceOfRoot(parent.size(), -1);
    std::vector<int> pieceOf(triangles);
    std::vector<Piece> pieces;
    for (size_t t = 0; t < triangles; ++t) {
        int& id = pieceOfRoot[size_t(Find(parent, place[indices[t * 3]]))];
        if (id < 0) {
            id = int(pieces.size());
            pieces.emplace_back();
        }
        pieceOf[t] = id;
        ++pieces[size_t(id)].count;
    }
    if (pieces.size() < 2) return indices.size();
    // Each piece's triangles side by side, in their order in the mesh.
    std::vector<std::uint32_t> byPiece(triangles);
    for (size_t p = 1; p < pieces.size(); ++p) pieces[p].first = pieces[p - 1].first + pieces[p - 1].count;
    {
        std::vector<size_t> next(pieces.size());
        for (size_t p = 0; p < pieces.size(); ++p) next[p] = pieces[p].first;
        for (size_t t = 0; t < triangles; ++t) byPiece[next[size_t(pieceOf[t])]++] = std::uint32_t(t);
    }

    std::vector<glm::vec4> planes;  // outward normal, offset: inside where dot(n, p) - w <= 0
    std::vector<std::uint64_t> edges;
    std::vector<std::uint32_t> vertices;
    for (Piece& piece : pieces) {
        if (piece.count > MAX_PIECE_TRIANGLES) continue;
        const std::uint32_t* own = byPiece.data() + piece.first;
        // Closed: every edge between two places is shared by exactly two triangles.
        edges.clear();
        for (size_t i = 0; i < piece.count; ++i)
            for (int k = 0; k < 3; ++k) {
                const size_t t = own[i];
                const auto a = std::uint32_t(place[indices[t * 3 + size_t(k)]]);
                const auto b = std::uint32_t(place[indices[t * 3 + size_t((k + 1) % 3)]]);
                edges.push_back(std::uint64_t(std::min(a, b)) << 32 | std::max(a, b));
            }
        std::sort(edges.begin(), edges.end());
        bool closed = true;
        for (size_t i = 0; i < edges.size() && closed;) {
            size_t j = i;
            while (j < edges.size() && edges[j] == edges[i]) ++j;
            closed = j - i == 2;
            i = j;
        }
        if (!closed) continue;
        piece.low = piece.high = corner(own[0], 0);
        piece.firstPlane = planes.size();
        vertices.clear();
        for (size_t i = 0; i < piece.count; ++i) {
            const size_t t = own[i];
            const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
            piece.low = glm::min(piece.low, glm::min(a, glm::min(b, c)));
            piece.high = glm::max(piece.high, glm::max(a, glm::max(b, c)));
            for (int k = 0; k < 3; ++k) vertices.push_back(indices[t * 3 + size_t(k)]);
            const glm::vec3 n = glm::cross(b - a, c - a);
            const float length = glm::length(n);
            if (length < 1e-12f) continue;
            const glm::vec3 unit = n / length;
            planes.emplace_back(unit, glm::dot(unit, a));
        }
        piece.planes = planes.size() - piece.firstPlane;
        // Convex: no corner of the piece lies outside any of its faces' planes
        // (each vertex tested once, however many faces share it).
        std::sort(vertices.begin(), vertices.end());
        vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
        bool convex = piece.planes > 0;
        for (size_t i = 0; i < piece.planes && convex; ++i) {
            const glm::vec4& plane = planes[piece.firstPlane + i];
            for (std::uint32_t v : vertices)
                if (!(glm::dot(glm::vec3(plane), positions[v]) - plane.w <= eps)) {
                    convex = false;
                    break;
                }
        }
        // A piece without volume hides nothing.
        const glm::vec3 extent = piece.high - piece.low;
        piece.solid = convex && extent.x > eps && extent.y > eps && extent.z > eps;
        if (!piece.solid) planes.resize(piece.firstPlane);
    }

    auto hiddenIn = [&](size_t t, const Piece& solid) {
        const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
        const glm::vec3 n = glm::cross(b - a, c - a);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        for (size_t i = 0; i < solid.planes; ++i) {
            const glm::vec4& plane = planes[solid.firstPlane + i];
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

    // A triangle can only hide in a solid whose box (grown by eps) holds it. The
    // triangles sorted by their boxes' low x: a solid's candidates are one run.
    struct Box {
        glm::vec3 low, high;
        std::uint32_t triangle;
    };
    std::vector<Box> boxes(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const glm::vec3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
        boxes[t] = {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), std::uint32_t(t)};
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.low.x < b.low.x; });
    std::vector<char> hidden(triangles, 0);
    size_t hiddenCount = 0;
    for (size_t s = 0; s < pieces.size(); ++s) {
        const Piece& solid = pieces[s];
        if (!solid.solid) continue;
        const glm::vec3 from = solid.low - eps, to = solid.high + eps;
        auto box = std::lower_bound(boxes.begin(), boxes.end(), from.x,
                                    [](const Box& b, float x) { return b.low.x < x; });
        for (; box != boxes.end() && !(box->low.x > to.x); ++box) {
            const size_t t = box->triangle;
            if (hidden[t] || pieceOf[t] == int(s)) continue;
            if (glm::any(glm::lessThan(box->low, from)) || glm::any(glm::greaterThan(box->high, to)))
                continue;
            if (hiddenIn(t, solid)) {
                hidden[t] = 1;
                ++hiddenCount;
            }
        }
    }
    if (hiddenCount == 0) return indices.size();
    std::vector<std::uint32_t> ordered;
    ordered.reserve(indices.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t t = 0; t < triangles; ++t)
            if (hidden[t] == pass)
                ordered.insert(ordered.end(), indices.begin() + long(t * 3),
                               indices.begin() + long(t * 3 + 3));
    indices = std::move(ordered);
    return (triangles - hiddenCount) * 3;
}

}  // namespace render
