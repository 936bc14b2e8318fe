#include "render/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace render {

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, b] : _buffers) Release(b);
}

void MeshCache::Release(Buffers& b) {
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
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
    std::vector<Vertex> vertices(mesh->positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh->positions[i];
        vertices[i].normal = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
        vertices[i].color = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh->indices.size());
    for (uint32_t index : mesh->indices)
        if (index < vertices.size()) indices.push_back(index);  // a broken index never reaches the GPU
    Buffers b;
    b.owner = mesh;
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
    b.indexCount = GLsizei(indices.size() - indices.size() % 3);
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
