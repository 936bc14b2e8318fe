#include "render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace render {

namespace {

// The characters the atlas offers: Latin-1, Latin Extended-A (Turkish and the
// rest of Europe's Latin letters), basic Cyrillic, and the few symbols the
// interface uses.
bool Offered(uint32_t c) {
    if ((c >= 32 && c < 127) || (c >= 160 && c < 0x180)) return true;
    if (c >= 0x400 && c < 0x460) return true;
    for (uint32_t s : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2665u, 0x2713u, 0x2716u})
        if (c == s) return true;
    return false;
}

struct Field {
    std::vector<unsigned char> pixels;
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

// A glyph's distance field as the atlas stores it; no pixels for an empty glyph.
Field MakeField(const stbtt_fontinfo& info, float scale, int index) {
    const unsigned char onEdge = 128;
    const float distScale = float(onEdge) / float(FontAtlas::PADDING);
    Field f;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, FontAtlas::PADDING, onEdge, distScale, &f.w,
                                           &f.h, &f.xoff, &f.yoff);
    if (sdf && f.w > 0 && f.h > 0) f.pixels.assign(sdf, sdf + size_t(f.w) * size_t(f.h));
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return f;
}

}  // namespace

struct FontAtlas::Face {
    std::string path;
    // The file's bytes (the font the build cut to the game's characters).
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool Read(const std::string& file, std::string& error) {
        path = file;
        const std::string unreadable =
            "cannot read the font " + file + " (install the Debian package fonts-dejavu-core)";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = unreadable;
            return false;
        }
        // C's stdio rather than a file stream: streams would bring their locale
        // machinery into the page's download for this one read.
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            error = unreadable;
            return false;
        }
        // Read at its own size: grown as it is read, the buffer would keep room for
        // half as much again for as long as the game runs.
        const long length = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
        bytes.assign(size_t(std::max(length, 0L)), 0);
        std::rewind(in);
        if (length < 0 || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) bytes.clear();
        std::fclose(in);
        data = bytes.data();
        size = bytes.size();
        if (!LooksLikeAFont() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
            error = "the font " + file + " is not a readable TrueType font";
            return false;
        }
        scale = stbtt_ScaleForPixelHeight(&info, BAKED_SIZE);
        return true;
    }

private:
    // stbtt trusts the offsets it reads: a file that is not a font at all is
    // turned away before them, by its signature (TrueType, OpenType or a collection).
    bool LooksLikeAFont() const {
        if (size < 12) return false;
        const std::string tag(reinterpret_cast<const char*>(data), 4);
        return tag == std::string("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf";
    }
};

FontAtlas::~FontAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
    auto face = std::make_shared<Face>();
    if (!face->Read(path, error)) return false;
    _face = std::move(face);
    const stbtt_fontinfo* info = &_face->info;
    _scale = _face->scale;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
    _ascent = float(ascent) * _scale;
    _descent = float(descent) * _scale;
    _lineGap = float(lineGap) * _scale;
    if (_measuring) return true;

    // Starts cleared, so that filtering at a glyph's edge reads empty space.
    // WebGL clears a texture made without pixels itself: the megabyte of zeros
    // need not travel to the browser's GPU process ahead of the shader programs.
    const bool clearedByTheApi = GlVersion::Current().webgl;
    std::vector<unsigned char> empty(clearedByTheApi ? 0 : size_t(ATLAS_SIZE) * ATLAS_SIZE, 0);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE,
                 clearedByTheApi ? nullptr : empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

bool FontAtlas::LoadForMeasuring(const std::string& path, std::string& error) {
    _measuring = true;
    return Load(path, error);
}

const FontAtlas::Glyph* FontAtlas::Bake(uint32_t cp) const {
    if (!_face || !(_texture || _measuring) || !Offered(cp) || _unavailable.count(cp)) return nullptr;
    const stbtt_fontinfo* info = &_face->info;
    int index = stbtt_FindGlyphIndex(info, int(cp));
    if (index == 0 && cp != ' ') {
        _unavailable.emplace(cp, true);
        return nullptr;
    }
    Glyph g;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = float(advance) * _scale;
    if (_measuring) {
        // The box its distance field would have, padding and all, as a drawn one.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info, index, _scale, _scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            g.offset = {float(x0 - PADDING), float(y0 - PADDING)};
            g.size = {float(x1 - x0 + 2 * PADDING), float(y1 - y0 + 2 * PADDING)};
        }
        return &_glyphs.emplace(cp, g).first->second;
    }
    const Field f = MakeField(*info, _scale, index);
    if (!f.pixels.empty()) {
        const int w = f.w, h = f.h;
        if (_penX + w + 1 >= ATLAS_SIZE) {
            _penX = 1;
            _penY += _shelf + 1;
            _shelf = 0;
        }
        if (_penY + h + 1 >= ATLAS_SIZE) {
            // The atlas is full; what is left are rare symbols.
            _unavailable.emplace(cp, true);
            return nullptr;
        }
        // Every draw binds the textures it samples, so nothing is restored here
        // (asking the driver which one was bound would make a threaded one wait).
        glBindTexture(GL_TEXTURE_2D, _texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, w, h, GL_RED, GL_UNSIGNED_BYTE, f.pixels.data());
        g.uvMin = glm::vec2(float(_penX), float(_penY)) / float(ATLAS_SIZE);
        g.uvMax = glm::vec2(float(_penX + w), float(_penY + h)) / float(ATLAS_SIZE);
        g.offset = {float(f.xoff), float(f.yoff)};
        g.size = {float(w), float(h)};
        _penX += w + 1;
        _shelf = std::max(_shelf, h);
    }
    return &_glyphs.emplace(cp, g).first->second;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return &it->second;
    if (const Glyph* baked = Bake(codepoint)) return baked;
    it = _glyphs.find('?');
    return it != _glyphs.end() ? &it->second : Bake('?');
}

float FontAtlas::Kerning(const Glyph& a, const Glyph& b) const {
    if (!_face) return 0.0f;
    return float(stbtt_GetGlyphKernAdvance(&_face->info, a.index, b.index)) * _scale;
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
