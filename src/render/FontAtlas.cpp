#include "render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace render {

namespace {

std::vector<uint32_t> BakedCodepoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2665u, 0x2713u, 0x2716u})
        cps.push_back(c);
    return cps;
}

const stbtt_fontinfo* Info(const std::vector<unsigned char>& bytes) {
    return reinterpret_cast<const stbtt_fontinfo*>(bytes.data());
}

}  // namespace

FontAtlas::~FontAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + path + " (install the Debian package fonts-dejavu-core)";
        return false;
    }
    _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    _info.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(_info.data());
    if (_data.empty() || !stbtt_InitFont(info, _data.data(), stbtt_GetFontOffsetForIndex(_data.data(), 0))) {
        error = "the font " + path + " is not a readable TrueType font";
        return false;
    }
    _scale = stbtt_ScaleForPixelHeight(info, BAKED_SIZE);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
    _ascent = float(ascent) * _scale;
    _descent = float(descent) * _scale;
    _lineGap = float(lineGap) * _scale;

    std::vector<unsigned char> atlas(size_t(ATLAS_SIZE) * ATLAS_SIZE, 0);
    int penX = 1, penY = 1, shelf = 0;
    const unsigned char onEdge = 128;
    const float distScale = float(onEdge) / float(PADDING);
    for (uint32_t cp : BakedCodepoints()) {
        int index = stbtt_FindGlyphIndex(info, int(cp));
        if (index == 0 && cp != ' ') continue;
        Glyph g;
        g.index = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
        g.advance = float(advance) * _scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(info, _scale, index, PADDING, onEdge, distScale, &w, &h, &xoff, &yoff);
        if (sdf && w > 0 && h > 0) {
            if (penX + w + 1 >= ATLAS_SIZE) {
                penX = 1;
                penY += shelf + 1;
                shelf = 0;
            }
            if (penY + h + 1 >= ATLAS_SIZE) {
                stbtt_FreeSDF(sdf, nullptr);
                break;  // the atlas is full; the remaining glyphs are rare symbols
            }
            for (int y = 0; y < h; ++y)
                std::copy_n(sdf + size_t(y) * size_t(w), size_t(w),
                            &atlas[size_t(penY + y) * ATLAS_SIZE + size_t(penX)]);
            g.uvMin = glm::vec2(float(penX), float(penY)) / float(ATLAS_SIZE);
            g.uvMax = glm::vec2(float(penX + w), float(penY + h)) / float(ATLAS_SIZE);
            g.offset = {float(xoff), float(yoff)};
            g.size = {float(w), float(h)};
            penX += w + 1;
            shelf = std::max(shelf, h);
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        _glyphs.emplace(cp, g);
    }

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return &it->second;
    it = _glyphs.find('?');
    return it != _glyphs.end() ? &it->second : nullptr;
}

float FontAtlas::Kerning(const Glyph& a, const Glyph& b) const {
    if (_info.empty()) return 0.0f;
    return float(stbtt_GetGlyphKernAdvance(Info(_info), a.index, b.index)) * _scale;
}

std::vector<uint32_t> FontAtlas::DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        uint32_t cp = c;
        size_t extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07u;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0Fu;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1Fu;
            extra = 1;
        } else if (c >= 0x80) {
            out.push_back('?');
            ++i;
            continue;
        }  // a stray continuation byte
        if (extra && i + extra >= text.size()) {
            out.push_back('?');
            break;
        }  // cut short
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0u) != 0x80u) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace render
