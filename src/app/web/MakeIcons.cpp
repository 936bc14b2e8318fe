// Draws the page's home-screen icons and favicon from the game's own pictures
// (the knight's shield of look::Icons on the squad editor's header colour), at
// build time, with the interface shader's shape distances worked out on the CPU.
//   make-icons OUTDIR   writes icon-192.png, icon-512.png, icon-maskable-512.png
//                       and favicon.png
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "look/Icons.h"

namespace {

using Kind = engine::SpriteShape::Kind;

constexpr glm::vec4 BACKGROUND{0.08f, 0.09f, 0.16f, 1.0f};  // the squad editor's header
constexpr glm::vec4 GLOW{1.0f, 0.84f, 0.25f, 0.28f};

float RoundBox(glm::vec2 p, glm::vec2 b, float r) {
    glm::vec2 q = glm::abs(p) - b + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Coverage of one shape at a point of the sprite's box (y up), one pixel being
// `pixel` box units wide: the interface shader's distances, with its edge.
float Coverage(const engine::SpriteShape& s, glm::vec2 at, float pixel) {
    const float a = glm::radians(-s.degrees);
    glm::vec2 d = at - s.center;
    glm::vec2 p{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    const glm::vec2 h = s.half;
    if (s.kind == Kind::Ring && s.amount < 1.0f) {
        float angle = std::atan2(p.x, p.y);
        if (angle < 0.0f) angle += 6.2831853f;
        if (angle > s.amount * 6.2831853f || s.amount <= 0.0f) return 0.0f;
    }
    float dist = 0.0f;
    switch (s.kind) {
        case Kind::Rect:
            dist = RoundBox(p, h, 0.0f);
            break;
        case Kind::RoundedRect:
            dist = RoundBox(p, h, std::min(s.radius, std::min(h.x, h.y)));
            break;
        case Kind::Ellipse:
            dist = (glm::length(p / h) - 1.0f) * std::min(h.x, h.y);
            break;
        case Kind::SoftDisc:
            return std::clamp(1.0f - glm::length(p / h), 0.0f, 1.0f);
        case Kind::Ring: {
            const float r = std::min(h.x, h.y), t = std::min(s.radius, r);
            dist = std::abs(glm::length(p) - (r - t * 0.5f)) - t * 0.5f;
            break;
        }
        case Kind::Triangle: {
            const glm::vec2 q = p / h;
            const float e1 = -(q.y + 1.0f);
            const float e2 = (2.0f * q.x - (1.0f - q.y)) * 0.4472f;
            const float e3 = (-2.0f * q.x - (1.0f - q.y)) * 0.4472f;
            dist = std::max(e1, std::max(e2, e3)) * std::min(h.x, h.y);
            break;
        }
    }
    return std::clamp(0.5f - dist / pixel, 0.0f, 1.0f);
}

glm::vec4 Over(glm::vec4 under, glm::vec4 color, float coverage) {
    const float a = color.a * coverage;
    const float out = a + under.a * (1.0f - a);
    if (out <= 0.0f) return glm::vec4(0.0f);
    return glm::vec4((glm::vec3(color) * a + glm::vec3(under) * under.a * (1.0f - a)) / out, out);
}

// An icon of `size` pixels: the background (a rounded square, or the full square
// for a maskable icon whose corners the system cuts), a soft glow and the
// picture filling `fill` of the side.
bool Write(const std::string& path, const engine::Sprite& picture, int size, bool fullBleed, float fill) {
    std::vector<unsigned char> rgba(size_t(size) * size_t(size) * 4);
    const float half = float(size) * 0.5f;
    const engine::SpriteShape card{Kind::RoundedRect,
                                   glm::vec2(0.0f),
                                   glm::vec2(1.0f),
                                   BACKGROUND,
                                   0.0f,
                                   fullBleed ? 0.0f : 0.36f,
                                   1.0f};
    const engine::SpriteShape glow{
        Kind::SoftDisc, glm::vec2(0.0f), glm::vec2(fill * 1.15f), GLOW, 0.0f, 0.0f, 1.0f};
    // Four samples a pixel smooth the smallest sizes.
    const glm::vec2 samples[] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (glm::vec2 s : samples) {
                const glm::vec2 at{(float(x) + 0.5f + s.x - half) / half,
                                   (half - float(y) - 0.5f - s.y) / half};
                const float pixel = 1.0f / half;
                glm::vec4 c = Over(glm::vec4(0.0f), card.color, Coverage(card, at, pixel));
                c = Over(c, glow.color, Coverage(glow, at, pixel) * (c.a > 0.0f ? 1.0f : 0.0f));
                for (const engine::SpriteShape& shape : picture.shapes)
                    c = Over(c, shape.color, Coverage(shape, at / fill, pixel / fill));
                sum += glm::vec4(glm::vec3(c) * c.a, c.a);
            }
            sum /= 4.0f;
            const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            unsigned char* out = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<unsigned char>(std::lround(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<unsigned char>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTDIR\n");
        return 2;
    }
    const engine::Sprite* shield = look::Icons::Find("knight");
    if (!shield) {
        std::fprintf(stderr, "make-icons: the knight's picture is missing\n");
        return 1;
    }
    const std::string dir = argv[1];
    // A maskable icon keeps its picture inside the middle 80 % the system never cuts.
    const bool ok = Write(dir + "/icon-192.png", *shield, 192, false, 0.62f) &&
                    Write(dir + "/icon-512.png", *shield, 512, false, 0.62f) &&
                    Write(dir + "/icon-maskable-512.png", *shield, 512, true, 0.5f) &&
                    Write(dir + "/favicon.png", *shield, 48, false, 0.7f);
    if (!ok) {
        std::fprintf(stderr, "make-icons: cannot write the icons into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
