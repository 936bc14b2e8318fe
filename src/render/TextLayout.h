#pragma once
#include <glm/glm.hpp>
#include <optional>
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

    // The box the glyphs' ink takes, or none for a text without ink.
    struct Ink {
        glm::vec2 min, max;
    };
    static std::optional<Ink> InkOf(const FontAtlas& font, const std::vector<PlacedGlyph>& glyphs,
                                    float fontSize);

    // The size to draw a text at: the largest up to `largest` whose ink keeps to
    // the rect (what the interface's layout check asks of every text), never less
    // than `size`, which the text's box was made for. Remembered per text and box.
    static float FittingSize(const FontAtlas& font, const std::string& text, bool richText, float size,
                             float largest, Align align, glm::vec2 rectMin, glm::vec2 rectMax);
};

}  // namespace render
