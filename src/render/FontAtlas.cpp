#include "render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/AtomicFile.h"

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

// The fields made ahead, kept between launches: made once per font file (its
// path, size and change time), at this size and spread. Anything else in the
// file, or a file cut short, and they are made again.
constexpr char FIELDS_HEADER[] = "krovela glyph fields 1\n";

#ifndef __EMSCRIPTEN__
// A page makes no fields ahead (it has one thread), so it reads none.
std::string FontKey(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return "";
    return path + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + "|" + std::to_string(FontAtlas::BAKED_SIZE) + "|" +
           std::to_string(FontAtlas::PADDING);
}
#endif

void PutNumber(std::string& out, std::int32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

std::string WriteFields(const std::string& key, const std::vector<uint32_t>& order,
                        const std::vector<Field>& fields) {
    std::string out = FIELDS_HEADER;
    PutNumber(out, std::int32_t(key.size()));
    out += key;
    PutNumber(out, std::int32_t(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        const Field& f = fields[i];
        for (std::int32_t v : {std::int32_t(order[i]), f.w, f.h, f.xoff, f.yoff}) PutNumber(out, v);
        out.append(f.pixels.begin(), f.pixels.end());
    }
    return out;
}

#ifndef __EMSCRIPTEN__
bool TakeNumber(std::string_view& in, std::int32_t& v) {
    if (in.size() < sizeof(v)) return false;
    std::memcpy(&v, in.data(), sizeof(v));
    in.remove_prefix(sizeof(v));
    return true;
}

// The fields of `order` from a file's text, or false when it holds anything else.
bool ReadFields(std::string_view in, const std::string& key, const std::vector<uint32_t>& order,
                std::vector<Field>& fields) {
    const std::string_view header = FIELDS_HEADER;
    if (in.substr(0, header.size()) != header) return false;
    in.remove_prefix(header.size());
    std::int32_t keySize = 0, count = 0;
    if (!TakeNumber(in, keySize) || keySize != std::int32_t(key.size()) || in.substr(0, key.size()) != key)
        return false;
    in.remove_prefix(key.size());
    if (!TakeNumber(in, count) || count != std::int32_t(order.size())) return false;
    std::vector<Field> read(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        std::int32_t cp = 0;
        Field& f = read[i];
        if (!TakeNumber(in, cp) || !TakeNumber(in, f.w) || !TakeNumber(in, f.h) || !TakeNumber(in, f.xoff) ||
            !TakeNumber(in, f.yoff))
            return false;
        // A glyph at the baked size is a few dozen pixels a side.
        if (cp != std::int32_t(order[i]) || f.w < 0 || f.h < 0 || f.w > 512 || f.h > 512) return false;
        const size_t bytes = size_t(f.w) * size_t(f.h);
        if (in.size() < bytes) return false;
        f.pixels.assign(in.begin(), in.begin() + std::ptrdiff_t(bytes));
        in.remove_prefix(bytes);
    }
    if (!in.empty()) return false;
    fields = std::move(read);
    return true;
}
#endif

// Made ahead: digits and letters first, the order a screen's text needs them most.
std::vector<uint32_t> BakedAhead() {
    std::vector<uint32_t> order;
    for (uint32_t c = '0'; c <= '9'; ++c) order.push_back(c);
    for (uint32_t c = 'a'; c <= 'z'; ++c) order.push_back(c);
    for (uint32_t c = 'A'; c <= 'Z'; ++c) order.push_back(c);
    for (uint32_t c = 33; c < 127; ++c)
        if (!std::isalnum(int(c))) order.push_back(c);
    return order;
}

}  // namespace

struct FontAtlas::Face {
    std::string path;
    // The file's bytes: mapped where the system can, so that only the parts
    // stbtt reads (the tables and the glyphs drawn) take memory; read otherwise.
    const unsigned char* data = nullptr;
    size_t size = 0;
    bool mapped = false;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
#ifndef __EMSCRIPTEN__
        if (mapped) munmap(const_cast<unsigned char*>(data), size);
#endif
    }

    bool Read(const std::string& file, std::string& error) {
        path = file;
        const std::string unreadable =
            "cannot read the font " + file + " (install the Debian package fonts-dejavu-core)";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = unreadable;
            return false;
        }
        if (!Map(file)) {
            std::ifstream in(file, std::ios::binary | std::ios::ate);
            if (!in) {
                error = unreadable;
                return false;
            }
            // Read at its own size: grown as it is read, the buffer would keep room for
            // half as much again for as long as the game runs.
            const std::streamoff length = in.tellg();
            bytes.assign(size_t(std::max<std::streamoff>(length, 0)), 0);
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) bytes.clear();
            data = bytes.data();
            size = bytes.size();
        }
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

    bool Map(const std::string& file) {
#ifndef __EMSCRIPTEN__
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        void* at = MAP_FAILED;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            at = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (at == MAP_FAILED) return false;
        // stbtt reads a table here and a glyph there: no need to map what is around them.
        madvise(at, size_t(st.st_size), MADV_RANDOM);
        data = static_cast<const unsigned char*>(at);
        size = size_t(st.st_size);
        mapped = true;
        return true;
#else
        (void)file;
        return false;
#endif
    }
};

// Fields made on helper threads: each character is made once, by a helper or by
// the atlas itself when it needs one no helper has started on; one a helper is
// making is waited for. The same call makes it either way, so the pixels are the same.
struct FontAtlas::Baking {
    enum class State : std::uint8_t { Waiting, Making, Made, Taken };
    std::shared_ptr<const Face> face;
    std::vector<uint32_t> order = BakedAhead();
    std::vector<State> states = std::vector<State>(order.size(), State::Waiting);
    std::vector<Field> fields = std::vector<Field>(order.size());
    std::mutex mutex;
    std::condition_variable made;
    std::vector<std::thread> helpers;
    bool stopping = false;
    // Where the fields are kept between launches, and copies of those made here
    // until the last helper writes them there.
    std::string cacheFile, fontKey;
    std::vector<Field> copies;
    size_t madeCount = 0, helpersLeft = 0;

    ~Baking() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        for (std::thread& t : helpers) t.join();
    }

    void Help() {
        std::unique_lock<std::mutex> lock(mutex);
        for (size_t i = 0; i < order.size() && !stopping; ++i) {
            if (states[i] != State::Waiting) continue;
            states[i] = State::Making;
            lock.unlock();
            Field f = MakeField(face->info, face->scale, stbtt_FindGlyphIndex(&face->info, int(order[i])));
            lock.lock();
            if (!cacheFile.empty()) copies[i] = f;
            ++madeCount;
            fields[i] = std::move(f);
            states[i] = State::Made;
            made.notify_all();
        }
        // The last helper out writes what all of them made, if they made all.
        if (--helpersLeft > 0 || cacheFile.empty() || madeCount != order.size()) return;
        std::vector<Field> all = std::move(copies);
        copies = {};
        lock.unlock();
        engine::AtomicFile::Write(cacheFile, WriteFields(fontKey, order, all));
    }

    // The field of a character made ahead, or false when it is not one of them.
    bool Take(uint32_t cp, int index, Field& out) {
        const auto at = std::find(order.begin(), order.end(), cp);
        if (at == order.end()) return false;
        const auto i = size_t(at - order.begin());
        std::unique_lock<std::mutex> lock(mutex);
        if (states[i] == State::Taken) return false;
        if (states[i] == State::Waiting) {
            // Made here, the set is not whole: nothing is written this time.
            states[i] = State::Taken;
            lock.unlock();
            out = MakeField(face->info, face->scale, index);
            return true;
        }
        made.wait(lock, [&] { return states[i] == State::Made; });
        out = std::move(fields[i]);
        fields[i] = Field{};
        states[i] = State::Taken;
        return true;
    }
};

std::shared_ptr<FontAtlas::Baking> FontAtlas::ExchangeNextBaking(std::shared_ptr<Baking> next) {
    static std::mutex mutex;
    static std::shared_ptr<Baking> waiting;
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(waiting, next);
    return next;
}

void FontAtlas::StartBaking(const std::string& path, const std::string& cacheFile) {
#ifndef __EMSCRIPTEN__
    // Threads that help make fields ahead (they only share the machine's time
    // with the window opening beside them).
    constexpr unsigned BAKING_THREADS = 3;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::min(cores > 1 ? cores - 1 : 0u, BAKING_THREADS);
    if (count == 0) return;
    auto face = std::make_shared<Face>();
    std::string error;
    if (!face->Read(path, error)) return;  // Load says what is wrong
    auto baking = std::make_shared<Baking>();
    baking->face = std::move(face);
    baking->fontKey = FontKey(path);
    if (!cacheFile.empty() && !baking->fontKey.empty()) {
        const engine::AtomicFile::ReadResult kept = engine::AtomicFile::Read(cacheFile);
        if (kept.status == engine::AtomicFile::ReadStatus::Ok &&
            ReadFields(kept.contents, baking->fontKey, baking->order, baking->fields)) {
            std::fill(baking->states.begin(), baking->states.end(), Baking::State::Made);
            ExchangeNextBaking(std::move(baking));
            return;
        }
        baking->cacheFile = cacheFile;
        baking->copies.resize(baking->order.size());
    }
    baking->helpersLeft = count;
    for (unsigned i = 0; i < count; ++i) baking->helpers.emplace_back([b = baking.get()] { b->Help(); });
    ExchangeNextBaking(std::move(baking));
#else
    (void)path;
    (void)cacheFile;
#endif
}

FontAtlas::~FontAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
    // Fields made ahead for another font are of no use (and a measuring atlas
    // leaves them to the one that draws).
    if (!_measuring) _baking = ExchangeNextBaking(nullptr);
    if (_baking && _baking->face->path != path) _baking.reset();
    if (_baking) {
        _face = _baking->face;
    } else {
        auto face = std::make_shared<Face>();
        if (!face->Read(path, error)) return false;
        _face = std::move(face);
    }
    const stbtt_fontinfo* info = &_face->info;
    _scale = _face->scale;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
    _ascent = float(ascent) * _scale;
    _descent = float(descent) * _scale;
    _lineGap = float(lineGap) * _scale;
    if (_measuring) return true;

    // Starts cleared, so that filtering at a glyph's edge reads empty space.
    std::vector<unsigned char> empty(size_t(ATLAS_SIZE) * ATLAS_SIZE, 0);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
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
    Field f;
    if (!(_baking && _baking->Take(cp, index, f))) f = MakeField(*info, _scale, index);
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
