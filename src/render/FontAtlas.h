#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

// One typeface baked into a texture of signed distance glyphs, so that one atlas
// draws crisp text (and outlines) at every size the interface asks for.
class FontAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offset{0.0f};  // top-left of the glyph box from the pen, in baked pixels (y down)
        glm::vec2 size{0.0f};    // glyph box in baked pixels
        float advance = 0.0f;    // in baked pixels
        int index = 0;           // glyph index in the font, for kerning
    };

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font file and bakes the atlas (needs a current GL context).
    bool Load(const std::string& path, std::string& error);

    const Glyph* Find(uint32_t codepoint) const;
    float Kerning(const Glyph& a, const Glyph& b) const;
    // Baked pixel size: a font size of S draws glyphs S / BakedSize() times larger.
    float BakedSize() const { return BAKED_SIZE; }
    float Ascent() const { return _ascent; }    // in baked pixels
    float Descent() const { return _descent; }  // negative, in baked pixels
    float LineGap() const { return _lineGap; }
    // Distance field range, in baked pixels, that the shader turns into coverage.
    float Spread() const { return float(PADDING); }
    GLuint Texture() const { return _texture; }

    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

    static constexpr float BAKED_SIZE = 48.0f;
    static constexpr int PADDING = 6;
    static constexpr int ATLAS_SIZE = 1024;

private:
    std::vector<unsigned char> _data;
    std::vector<unsigned char> _info;  // stbtt_fontinfo, kept opaque to keep the header light
    std::unordered_map<uint32_t, Glyph> _glyphs;
    float _scale = 1.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    GLuint _texture = 0;
};

}  // namespace render
