#include "render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/Hash.h"

namespace render {

namespace {

// A threaded GL driver copies small updates into its command queue but stops
// the caller for big ones until it has caught up. A browser copies whatever a
// call hands it: there one call is the cheapest.
constexpr GLsizeiptr UPLOAD_PIECE = 4096;
constexpr GLsizeiptr BROWSER_UPLOAD_PIECE = GLsizeiptr(1) << 30;

// The locations must match the attrib calls in FrameSlot. aLocal is interpolated across the quad,
// which gives the fragment shader its position relative to the quad's centre.
const char* VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec3 aUv;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vColor;
out vec4 vParams;
out vec3 vUv;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vColor = aColor;
    vParams = aParams;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Works in the quad's own units, with vLocal running from -vHalf to vHalf. The fill test comes
// first: a horizontal fill of 0.25 at half width 40 keeps x up to -40 + 80 * 0.25 = -20, and a
// radial one starts at the top and runs clockwise. Shapes then compute a distance d, negative
// inside, which coverage() turns into an edge about a pixel wide. Glyphs have their edge at 0.5 in
// the atlas; an outline width of 0.2 moves the outer edge to 0.3.
const char* FRAGMENT = R"(
// UI_PROGRAM: 0 draws every shape, 1 every shape but glyphs, 2 glyphs alone.
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in vec4 vParams;
in vec3 vUv;
uniform sampler2D uAtlas;
out vec4 fragColor;

float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

float coverage(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
    int shape = int(vParams.x + 0.5);
    int fill = int(vParams.w + 0.5);
    float amount = vParams.z;
    if (fill == 1 && vLocal.x > -vHalf.x + 2.0 * vHalf.x * amount) discard;
    if (fill == 2 && vLocal.y > -vHalf.y + 2.0 * vHalf.y * amount) discard;
    if (fill == 3) {
        float a = atan(vLocal.x, vLocal.y);
        if (a < 0.0) a += 6.2831853;
        if (a > amount * 6.2831853 || amount <= 0.0) discard;
    }
    vec4 color = vColor;
#if UI_PROGRAM != 1
    if (UI_PROGRAM == 2 || shape == 5) {
        float sd = texture(uAtlas, vUv.xy).r;
        float w = max(fwidth(sd), 1e-4);
        float inner = smoothstep(0.5 - w, 0.5 + w, sd);
        float outlineEdge = 0.5 - vParams.y;
        float outer = smoothstep(outlineEdge - w, outlineEdge + w, sd) * vUv.z;
        vec3 rgb = mix(vec3(0.08, 0.06, 0.1), color.rgb, inner);
        float alpha = max(inner, outer);
        fragColor = vec4(rgb, alpha * color.a);
        if (fragColor.a <= 0.003) discard;
        return;
    }
#endif
#if UI_PROGRAM != 2
    float d;
    if (shape == 0) d = roundBox(vLocal, vHalf, 0.0);
    else if (shape == 1) d = roundBox(vLocal, vHalf, min(vParams.y, min(vHalf.x, vHalf.y)));
    else if (shape == 2 || shape == 6) d = (length(vLocal / vHalf) - 1.0) * min(vHalf.x, vHalf.y);
    else if (shape == 3) {
        float r = min(vHalf.x, vHalf.y);
        float t = min(vParams.y, r);
        d = abs(length(vLocal) - (r - t * 0.5)) - t * 0.5;
    } else {
        // Upward triangle filling the quad.
        vec2 p = vLocal / vHalf;
        float e1 = (p.y + 1.0) * -1.0;
        float e2 = (2.0 * p.x - (1.0 - p.y)) * 0.4472;
        float e3 = (-2.0 * p.x - (1.0 - p.y)) * 0.4472;
        d = max(e1, max(e2, e3)) * min(vHalf.x, vHalf.y);
    }
    float a = coverage(d);
    if (shape == 6) a = clamp(1.0 - length(vLocal / vHalf), 0.0, 1.0);
    fragColor = vec4(color.rgb, color.a * a);
    if (fragColor.a <= 0.003) discard;
#endif
}
)";

}  // namespace

// A slot that never drew still holds zeros and is skipped. The programs delete themselves in their
// own destructors, so the GL context must outlive the batch.
UiBatch::~UiBatch() {
    for (Slot& slot : _slots) {
        if (slot.vbo) glDeleteBuffers(1, &slot.vbo);
        if (slot.vao) glDeleteVertexArrays(1, &slot.vao);
    }
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

void UiBatch::Init(bool gles, bool glyphsApart) {
    _glyphsApart = glyphsApart;
    _uploadPiece = GlVersion::Current().webgl ? BROWSER_UPLOAD_PIECE : UPLOAD_PIECE;
    auto start = [&](ShaderProgram& program, const char* kind) {
        program.Start(VERTEX, std::string("#define UI_PROGRAM ") + kind + "\n" + FRAGMENT, gles);
    };
    if (glyphsApart) {
        start(_shapes, "1");
        start(_glyphs, "2");
    } else {
        start(_program, "0");
    }
    glGenBuffers(1, &_ibo);
}

bool UiBatch::Finish(std::string& error) {
    ShaderProgram* const programs[] = {_glyphsApart ? &_shapes : &_program,
                                       _glyphsApart ? &_glyphs : nullptr};
    for (ShaderProgram* program : programs) {
        if (!program || program->Finish()) continue;
        error = "interface shader: " + program->Error();
        return false;
    }
    return true;
}

void UiBatch::NewFrame() {
    // Flips between 0 and 1 once per frame, so a second call before Draw would point it at a
    // buffer that does not hold these quads.
    _frameParity = 1 - _frameParity;
    _vertices.clear();
    _runs.clear();
    _stretches.clear();
}

UiBatch::Slot& UiBatch::FrameSlot() {
    // Frames alternate between two buffers: overwriting a buffer a queued draw
    // still reads makes a driver that draws later (a software rasteriser, a
    // tiler) stop and finish everything drawn so far.
    Slot& slot = _slots[_frameParity];
    if (!slot.vao) {
        glGenVertexArrays(1, &slot.vao);
        glGenBuffers(1, &slot.vbo);
        glBindVertexArray(slot.vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        // The vertex array remembers this binding, so it is made while slot.vao is bound.
        // ReserveQuadIndices later refills the same buffer name, which keeps both slots valid.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        auto attrib = [](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offset));
        };
        attrib(0, 3, offsetof(Vertex, position));
        attrib(1, 2, offsetof(Vertex, local));
        attrib(2, 2, offsetof(Vertex, half));
        attrib(3, 4, offsetof(Vertex, color));
        attrib(4, 4, offsetof(Vertex, params));
        attrib(5, 3, offsetof(Vertex, uvOutline));
        glBindVertexArray(0);
    }
    return slot;
}

void UiBatch::ReserveQuadIndices(size_t quads) {
    // The list at least doubles when it grows: after 100 quads, asking for 101 makes room for 200,
    // so a slowly growing interface seldom rewrites it.
    if (quads <= _indexQuads) return;
    // Every quad is two triangles over its four corners, so one index list
    // written once serves every flush.
    _indexQuads = std::max(quads, _indexQuads * 2);
    std::vector<uint32_t> indices;
    indices.reserve(_indexQuads * 6);
    // Quad 3 owns vertices 12 to 15 and gets 12, 13, 14, 12, 14, 15. This relies on Add emitting
    // the corners in order around the quad.
    for (uint32_t q = 0; q < _indexQuads; ++q) {
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    }
    // With no vertex array bound, the index buffer binding below cannot alter one that some other
    // code left bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

// The returned index stays valid until NewFrame clears the runs.
int UiBatch::Begin(const glm::mat4& viewProjection) {
    _runs.push_back({viewProjection, QuadCount()});
    _runOpen = true;
    return int(_runs.size()) - 1;
}

// With runs starting at quads 0, 5 and 5 and nine quads in all, the counts are 5, 0 and 4. An
// index outside the list counts as an empty run.
size_t UiBatch::RunQuads(int run) const {
    if (run < 0 || size_t(run) >= _runs.size()) return 0;
    const size_t end = size_t(run) + 1 < _runs.size() ? _runs[size_t(run) + 1].firstQuad : QuadCount();
    return end - _runs[size_t(run)].firstQuad;
}

// Stretches are left out because they follow from the run starts and the shape numbers stored in
// the vertices.
void UiBatch::AddTo(Hash& hash) const {
    hash.Add(_runs.size());
    for (const Run& run : _runs) {
        hash.Add(run.viewProjection);
        hash.Add(run.firstQuad);
    }
    // Vertices are floats through and through: no padding to hash by chance.
    static_assert(sizeof(Vertex) == 18 * sizeof(float));
    hash.Add(_vertices.size());
    hash.Bytes(_vertices.data(), _vertices.size() * sizeof(Vertex));
}

void UiBatch::Add(const glm::mat4& element, const Quad& q) {
    // An invisible or empty quad adds no vertices and leaves _runOpen alone, so the run's first
    // stretch begins at the first quad really stored.
    if (q.color.a <= 0.0f || q.half.x <= 0.0f || q.half.y <= 0.0f) return;
    // Most quads are upright, and cos(0) and sin(0) are exactly 1 and 0.
    const bool turned = q.rotation != 0.0f;
    const float c = turned ? std::cos(q.rotation) : 1.0f, s = turned ? std::sin(q.rotation) : 0.0f;
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Glyph atlas rows run top to bottom; local y runs bottom to top.
    const glm::vec2 uvs[4] = {
        {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        // The shader receives the unturned corner l and measures its shape upright; only the
        // position uses the turned corner r.
        glm::vec2 l = corners[i] * q.half;
        glm::vec2 r{l.x * c - l.y * s, l.x * s + l.y * c};
        glm::vec4 p = element * glm::vec4(q.center + r, 0.0f, 1.0f);
        Vertex v;
        // Divides by w here, since the vertex shader takes a three-part position and sets w to 1
        // itself. A w of 0 is replaced by 1 to avoid dividing by zero.
        v.position = glm::vec3(p) / (p.w != 0.0f ? p.w : 1.0f);
        v.local = l;
        v.half = q.half;
        v.color = q.color;
        v.params = {float(q.shape), q.radius, q.fillAmount, float(q.fill)};
        v.uvOutline = {uvs[i], q.outlineAlpha};
        _vertices.push_back(v);
    }
    if (!_glyphsApart) return;
    const bool glyph = q.shape == Glyph;
    // The first quad of a run opens a stretch even when the previous run ended with the same kind,
    // so no stretch spans two runs. Shape, shape, glyph, shape gives stretches at 0, 2 and 3. The
    // quad is already stored, hence QuadCount() - 1.
    if (_runOpen || _stretches.empty() || _stretches.back().glyphs != glyph)
        _stretches.push_back({QuadCount() - 1, glyph});
    _runOpen = false;
}

void UiBatch::GatherKinds() {
    // Only the order of quads that share pixels shows. A quad goes into the
    // earliest stretch of its kind that comes after every earlier quad it
    // overlaps (the same stretch as one of its own kind): the picture is the
    // same, and a screen of labels on cards takes two calls rather than two a card.
    // Stretches alternate: even ones hold shapes, odd ones glyphs.
    std::vector<Stretch> stretches;
    for (size_t r = 0; r < _runs.size(); ++r) {
        const size_t first = _runs[r].firstQuad;
        const size_t end = r + 1 < _runs.size() ? _runs[r + 1].firstQuad : QuadCount();
        if (first == end) continue;
        const glm::mat4& vp = _runs[r].viewProjection;
        // Boxes in the run's own plane tell overlaps on screen where its
        // projection keeps lines and sides (flat, no perspective) and every quad
        // lies in one plane of equal depth; elsewhere the order stays.
        bool flat = vp[0][3] == 0.0f && vp[1][3] == 0.0f && vp[2][3] == 0.0f;
        for (size_t v = first * 4; v < end * 4 && flat; ++v)
            flat = _vertices[v].position.z == _vertices[first * 4].position.z;
        _order.resize(end - first);
        _boxes.resize(end - first);
        _stretchOf.resize(end - first);
        int last = 0;
        for (size_t q = first; q < end; ++q) {
            const Vertex* c = &_vertices[q * 4];
            const bool glyph = int(c->params.x) == Glyph;
            glm::vec2 low(c->position), high = low;
            for (int k = 1; k < 4; ++k) {
                low = glm::min(low, glm::vec2(c[k].position));
                high = glm::max(high, glm::vec2(c[k].position));
            }
            const size_t i = q - first;
            _boxes[i] = {low, high};
            int at = glyph ? 1 : 0;
            if (!flat) {
                at = std::max(at, last);
            } else {
                for (size_t j = 0; j < i && at < last; ++j) {
                    const Box& o = _boxes[j];
                    if (o.high.x < low.x || o.low.x > high.x || o.high.y < low.y || o.low.y > high.y)
                        continue;
                    at = std::max(at, _stretchOf[j]);
                }
            }
            if ((at % 2 == 1) != glyph) ++at;
            _stretchOf[i] = at;
            last = std::max(last, at);
        }
        // Stable by stretch: within one, the quads keep the order they came in.
        std::vector<size_t> count(size_t(last) + 2, 0);
        for (size_t i = 0; i < _order.size(); ++i) ++count[size_t(_stretchOf[i]) + 1];
        for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
        for (size_t i = 0; i < _order.size(); ++i) _order[count[size_t(_stretchOf[i])]++] = i;
        _moved.assign(_vertices.begin() + long(first * 4), _vertices.begin() + long(end * 4));
        int previous = -1;
        for (size_t k = 0; k < _order.size(); ++k) {
            const size_t i = _order[k];
            std::copy_n(_moved.begin() + long(i * 4), 4, _vertices.begin() + long((first + k) * 4));
            if (_stretchOf[i] != previous) stretches.push_back({first + k, _stretchOf[i] % 2 == 1});
            previous = _stretchOf[i];
        }
    }
    _stretches = std::move(stretches);
}

void UiBatch::Upload() {
    if (_vertices.empty()) return;
    if (_glyphsApart) GatherKinds();
    ReserveQuadIndices(QuadCount());
    Slot& slot = FrameSlot();
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    const auto bytes = GLsizeiptr(_vertices.size() * sizeof(Vertex));
    if (bytes > slot.capacity) {
        slot.capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, slot.capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    const auto* data = reinterpret_cast<const unsigned char*>(_vertices.data());
    for (GLsizeiptr offset = 0; offset < bytes; offset += _uploadPiece)
        glBufferSubData(GL_ARRAY_BUFFER, offset, std::min(_uploadPiece, bytes - offset), data + offset);
}

int UiBatch::Draw(int run, GLuint atlas) {
    const size_t quads = RunQuads(run);
    if (quads == 0) return 0;
    const Run& r = _runs[size_t(run)];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glBindVertexArray(_slots[_frameParity].vao);
    if (!_glyphsApart) {
        DrawQuads(_program, r.viewProjection, r.firstQuad, quads);
        glBindVertexArray(0);
        return 1;
    }
    const size_t end = r.firstQuad + quads;
    // Quads are only appended, so the stretches are sorted by firstQuad and a binary search finds
    // the one that opens this run.
    auto stretch = std::lower_bound(_stretches.begin(), _stretches.end(), r.firstQuad,
                                    [](const Stretch& s, size_t quad) { return s.firstQuad < quad; });
    int calls = 0;
    for (; stretch != _stretches.end() && stretch->firstQuad < end; ++stretch) {
        // The run's last stretch stops at the run's end, the others at the start of the next
        // stretch.
        const size_t next = stretch + 1 != _stretches.end() ? std::min(stretch[1].firstQuad, end) : end;
        DrawQuads(stretch->glyphs ? _glyphs : _shapes, r.viewProjection, stretch->firstQuad,
                  next - stretch->firstQuad);
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

// Expects the frame's vertex array to be bound and the atlas on unit 0. Uniforms belong to a
// program, so they are set again for each stretch. A stretch from quad 10 starts 10 * 6 * 4 = 240
// bytes into the index buffer.
void UiBatch::DrawQuads(ShaderProgram& program, const glm::mat4& viewProjection, size_t first, size_t count) {
    program.Use();
    program.Set("uViewProjection", viewProjection);
    program.Set("uAtlas", 0);
    // One index list serves every run: a stretch starts at its first quad's indices.
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
}

}  // namespace render
