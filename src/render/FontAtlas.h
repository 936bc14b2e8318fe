#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Gl.h"

namespace render {

// One typeface baked into a texture of signed distance glyphs, so that one atlas
// draws crisp text (and outlines) at every size the interface asks for. Glyphs
// are baked when first asked for (a distance field is slow to make, and a
// screen shows a few dozen characters), into free space of the texture.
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

    // Reads the font file and makes the (empty) atlas texture (needs a current GL context).
    bool Load(const std::string& path, std::string& error);
    // Reads the font file only, for laying texts out without drawing them: its
    // glyphs carry their boxes and advances but no texture (no GL needed).
    bool LoadForMeasuring(const std::string& path, std::string& error);
    // The glyph of a character the atlas offers, baked on first use (needs the
    // GL context); '?' stands in for the rest.
    const Glyph* Find(uint32_t codepoint) const;
    size_t BakedCount() const { return _glyphs.size(); }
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
    struct Face;
    const Glyph* Bake(uint32_t codepoint) const;

    std::shared_ptr<const Face> _face;  // the font's bytes and stbtt's view of them
    // Baked glyphs stay where they are (a map's elements never move), so that
    // laid-out text may keep pointing at them while new ones are added.
    mutable std::unordered_map<uint32_t, Glyph> _glyphs;
    mutable std::unordered_map<uint32_t, bool> _unavailable;
    mutable int _penX = 1, _penY = 1, _shelf = 0;
    float _scale = 1.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    GLuint _texture = 0;
    bool _measuring = false;
};

}  // namespace render
