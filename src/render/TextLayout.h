#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/FontAtlas.h"

namespace render {

// Lays a text out inside a rect: lines (explicit breaks and word wrapping),
// alignment, and the fixed-width runs of the <mspace> tag.
class TextLayout {
public:
    enum class Align { Left, Center, Right };
    struct PlacedGlyph {
        const FontAtlas::Glyph* glyph;
        glm::vec2 center;  // in the rect's local units (y up)
        glm::vec2 half;
    };

    // rectMin/rectMax in local units; fontSize in the same units.
    static std::vector<PlacedGlyph> Layout(const FontAtlas& font, const std::string& text, bool richText,
                                           float fontSize, Align align, glm::vec2 rectMin, glm::vec2 rectMax);
};

}  // namespace render
