#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace render {

class Hash;

// Collects a frame's interface quads (procedural shapes and distance-field
// glyphs) in runs, each seen through its own view-projection, and draws a run in
// one call, its quads in the order they were added. The frame's quads reach the
// GL in one upload: every call is work for the driver (in a browser, a crossing
// into JavaScript).
//
// With glyphs apart, glyphs and shapes have a program each and a run takes a
// call per stretch of one kind. A rasteriser on the CPU runs every branch of a
// shader for every pixel, so there one program for everything makes each glyph
// pixel pay for the shapes and each shape pixel for the glyph lookup; a GPU
// skips the branch a quad does not take, and there one call is cheaper.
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

    // Hands the programs to the driver; Finish waits for them (false with why).
    void Init(bool gles, bool glyphsApart);
    bool Finish(std::string& error);
    // Starts a frame: the last frame's runs are gone.
    void NewFrame();
    // Starts a run, which takes the quads added until the next Begin.
    int Begin(const glm::mat4& viewProjection);
    // element maps the element's local units to the space viewProjection expects.
    void Add(const glm::mat4& element, const Quad& quad);
    // Quads added this frame, all runs together.
    size_t QuadCount() const { return _vertices.size() / 4; }
    size_t RunQuads(int run) const;
    // Everything the frame's runs would draw.
    void AddTo(Hash& hash) const;
    // Hands the frame's quads to the GL: once, before the frame's first Draw.
    void Upload();
    // Draws a run (the atlas texture on unit 0); returns the draw calls it took.
    int Draw(int run, GLuint atlas);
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
    struct Run {
        glm::mat4 viewProjection;
        size_t firstQuad;
    };
    // Consecutive quads of one kind within a run (kept only with glyphs apart).
    struct Stretch {
        size_t firstQuad;
        bool glyphs;
    };
    // Puts each run's quads into as few stretches of one kind as keep the
    // picture, and makes the stretches anew.
    void GatherKinds();
    Slot& FrameSlot();
    void ReserveQuadIndices(size_t quads);

    void DrawQuads(ShaderProgram& program, const glm::mat4& viewProjection, size_t first, size_t count);

    ShaderProgram _program;          // every shape
    ShaderProgram _shapes, _glyphs;  // with glyphs apart
    bool _glyphsApart = false;
    GLsizeiptr _uploadPiece = 0;  // the most one buffer update hands the driver
    bool _runOpen = false;        // no stretch of the newest run yet
    GLuint _ibo = 0;
    size_t _indexQuads = 0;
    Slot _slots[2];
    int _frameParity = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    std::vector<Stretch> _stretches;
    // GatherKinds' working lists, kept between frames.
    struct Box {
        glm::vec2 low, high;
    };
    std::vector<Box> _boxes;
    std::vector<int> _stretchOf;
    std::vector<size_t> _order;
    std::vector<Vertex> _moved;
};

}  // namespace render
