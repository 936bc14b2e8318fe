#include "render/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/HiddenFaces.h"
#include "render/KeyNumbers.h"

namespace render {

namespace {

// Vertices closer than this (a part's corner placed by a matrix next to its
// neighbour's) are one: far below a pixel at any size a model is seen at.
constexpr float WELD_POSITION = 1e-5f;
constexpr float WELD_NORMAL = 1e-4f;
constexpr float WELD_COLOR = 1.0f / 1024.0f;

struct WeldKey {
    std::int32_t v[10];
    bool operator==(const WeldKey& o) const { return std::memcmp(v, o.v, sizeof(v)) == 0; }
};

// The nearest whole number of steps, halves away from zero (as lround, without
// the library call: ten of these a vertex).
std::int32_t Step(float value, float step) {
    const double x = double(value) / double(step);
    auto whole = static_cast<long long>(x);
    const double rest = x - double(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return std::int32_t(whole);
}

}  // namespace

MeshCache::Welded MeshCache::Weld(const engine::Mesh& mesh) {
    // Flat-shaded faces each bring their own corners; where faces lie in one
    // plane with one colour (a box's side split in two, parts that meet in a
    // combined model) their corners are the same vertex, shaded once.
    Welded out;
    out.vertices.reserve(mesh.positions.size());
    std::vector<uint32_t> remap(mesh.positions.size());
    KeyNumbers<WeldKey> seen(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vertex v;
        v.position = mesh.positions[i];
        v.normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        v.color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        const WeldKey key{{Step(v.position.x, WELD_POSITION), Step(v.position.y, WELD_POSITION),
                           Step(v.position.z, WELD_POSITION), Step(v.normal.x, WELD_NORMAL),
                           Step(v.normal.y, WELD_NORMAL), Step(v.normal.z, WELD_NORMAL),
                           Step(v.color.r, WELD_COLOR), Step(v.color.g, WELD_COLOR),
                           Step(v.color.b, WELD_COLOR), Step(v.color.a, WELD_COLOR)}};
        const auto [vertex, added] = seen.Number(key);
        if (added) out.vertices.push_back(v);
        remap[i] = vertex;
    }
    out.indices.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // A broken index never reaches the GPU.
        if (a >= remap.size() || b >= remap.size() || c >= remap.size()) continue;
        const uint32_t wa = remap[a], wb = remap[b], wc = remap[c];
        // Corners welded into one leave a triangle without area: nothing to draw.
        if (wa == wb || wb == wc || wa == wc) continue;
        out.indices.insert(out.indices.end(), {wa, wb, wc});
    }
    return out;
}

MeshCache::~MeshCache() {
    for (auto& [mesh, b] : _buffers) Release(b);
}

void MeshCache::Release(Buffers& b) {
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
    if (b.instances) glDeleteBuffers(1, &b.instances);
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    b = Buffers{};
}

const MeshCache::Buffers& MeshCache::Get(const engine::MeshPtr& mesh) {
    auto it = _buffers.find(mesh.get());
    // A new mesh may reuse the address of a freed one: the weak owner tells them apart.
    if (it != _buffers.end() && it->second.owner.lock() == mesh) return it->second;
    if (it != _buffers.end()) {
        Release(it->second);
        _buffers.erase(it);
    }
    MeshCache::Welded welded = Weld(*mesh);
    const std::vector<Vertex>& vertices = welded.vertices;
    std::vector<glm::vec3> corners(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) corners[i] = vertices[i].position;
    const size_t outer = OrderOuterFacesFirst(corners, welded.indices);
    const std::vector<uint32_t>& indices = welded.indices;
    Buffers b;
    b.owner = mesh;
    b.serial = ++_uploads;
    if (!mesh->positions.empty()) {
        glm::vec3 low = mesh->positions.front(), high = low;
        for (const glm::vec3& p : mesh->positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        b.center = (low + high) * 0.5f;
        b.halfSize = (high - low) * 0.5f;
        for (const glm::vec3& p : mesh->positions) b.radius = std::max(b.radius, glm::length(p - b.center));
    }
    b.indexCount = GLsizei(indices.size());
    b.outerIndexCount = GLsizei(outer);
    b.vertexCount = GLsizei(vertices.size());
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The copies: a record each, read once per instance.
    glGenBuffers(1, &b.instances);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), nullptr, GL_STREAM_DRAW);
    static_assert(sizeof(Instance) == 33 * sizeof(float));
    struct Column {
        size_t offset;
        GLint size;
    };
    constexpr Column COLUMNS[] = {
        {offsetof(Instance, model), 4},
        {offsetof(Instance, model) + 4 * sizeof(float), 4},
        {offsetof(Instance, model) + 8 * sizeof(float), 4},
        {offsetof(Instance, model) + 12 * sizeof(float), 4},
        {offsetof(Instance, normal), 3},
        {offsetof(Instance, normal) + 3 * sizeof(float), 3},
        {offsetof(Instance, normal) + 6 * sizeof(float), 3},
        {offsetof(Instance, color), 4},
        {offsetof(Instance, emission), 4},
    };
    GLuint location = FIRST_INSTANCE_LOCATION;
    for (const Column& c : COLUMNS) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, c.size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(c.offset));
        glVertexAttribDivisor(location, 1);
        ++location;
    }
    glBindVertexArray(0);
    return _buffers[mesh.get()] = b;
}

void MeshCache::Collect() {
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
