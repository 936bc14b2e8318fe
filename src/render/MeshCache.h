#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Mesh.h"
#include "render/Gl.h"

namespace render {

// Vertex buffers of the meshes in use, keyed by mesh address (meshes are
// immutable once shared). Buffers of meshes nobody holds any more are freed.
class MeshCache {
public:
    // One drawn copy of a mesh, as the scene's programs read it (locations 3 to 11
    // of every mesh's vertex array, one record per instance): the copies of a mesh
    // in a frame are drawn by one call, each with its own placement and look.
    struct Instance {
        glm::mat4 model{1.0f};
        glm::mat3 normal{1.0f};  // the model's inverse transpose
        glm::vec4 color{1.0f};
        glm::vec4 emission{0.0f};  // w: 1 where the surface is unlit
    };
    static constexpr GLuint FIRST_INSTANCE_LOCATION = 3;

    struct Buffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint instances = 0;  // this frame's records of its copies (re-specified at each draw)
        GLsizei indexCount = 0;
        // The triangles seen from outside come first: an opaque draw needs only
        // these (the others lie inside closed parts of the same mesh).
        GLsizei outerIndexCount = 0;
        GLsizei vertexCount = 0;  // after welding
        // A sphere and a box around the vertices, in the mesh's own space.
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        glm::vec3 halfSize{0.0f};  // the box is center +- halfSize
        std::weak_ptr<const engine::Mesh> owner;
        // Never the same for two uploads, even where GL hands out freed names again.
        std::uint64_t serial = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const Buffers& Get(const engine::MeshPtr& mesh);
    // What is uploaded for a mesh: equal corners (place, normal and colour) as
    // one vertex, triangles without area left out, indices that point nowhere dropped.
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;
    };
    struct Welded {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    static Welded Weld(const engine::Mesh& mesh);
    // Frees the buffers of meshes that no longer exist.
    void Collect();
    size_t Size() const { return _buffers.size(); }

private:
    static void Release(Buffers& b);
    std::unordered_map<const engine::Mesh*, Buffers> _buffers;
    std::uint64_t _uploads = 0;
};

}  // namespace render
