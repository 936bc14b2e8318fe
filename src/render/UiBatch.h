#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace render {

// Collects interface quads (procedural shapes and distance-field glyphs) and draws
// them in the order they were added, in as few draw calls as possible.
class UiBatch {
public:
    enum Shape : int {
        Rect = 0,
        RoundedRect = 1,
        Ellipse = 2,
        Ring = 3,
        Triangle = 4,
        Glyph = 5,
        SoftDisc = 6
    };
    enum Fill : int { FillNone = 0, FillHorizontal = 1, FillVertical = 2, FillRadial = 3 };

    struct Quad {
        glm::vec2 center{0.0f};  // in the element's local units
        glm::vec2 half{1.0f};
        float rotation = 0.0f;  // radians, counter-clockwise
        glm::vec4 color{1.0f};
        int shape = Rect;
        float radius = 0.0f;  // corner radius, ring thickness or glyph outline width
        float fillAmount = 1.0f;
        int fill = FillNone;
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // glyphs: atlas rect (top-left, bottom-right)
        float outlineAlpha = 0.0f;
    };

    bool Init(bool gles, std::string& error);
    // Called once per frame before the first Begin.
    void NewFrame();
    void Begin(const glm::mat4& viewProjection);
    // element maps the element's local units to the space viewProjection expects.
    void Add(const glm::mat4& element, const Quad& quad);
    // Draws what was added since Begin (the atlas texture on unit 0).
    void Flush(GLuint atlas);
    size_t QuadCount() const { return _vertices.size() / 4; }
    ~UiBatch();

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 local;
        glm::vec2 half;
        glm::vec4 color;
        glm::vec4 params;  // shape, radius, fill amount, fill method
        glm::vec3 uvOutline;
    };

    struct Slot {
        GLuint vao = 0, vbo = 0;
        GLsizeiptr capacity = 0;
    };
    Slot& NextSlot();
    void ReserveQuadIndices(size_t quads);

    ShaderProgram _program;
    GLuint _ibo = 0;
    size_t _indexQuads = 0;
    std::vector<Slot> _slots;
    int _frameParity = 0;
    int _flushes = 0;
    std::vector<Vertex> _vertices;
    glm::mat4 _viewProjection{1.0f};
};

}  // namespace render
