/*
 * Breaks a text into lines, places its glyphs in a rect, and finds how large it can be drawn
 * there. Layout works in the font's baked pixels and converts to the rect's units only when it
 * stores a glyph, so the same advances serve all font sizes. InkOf reduces placed glyphs to the
 * box they visibly cover. FittingSize runs both at trial sizes and remembers the answer.
 */
#include "render/TextLayout.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/RichText.h"

namespace render {

namespace {

struct Char {
    uint32_t cp;
    float cell;  // fixed cell width in baked pixels, 0 for the natural advance
};

struct Line {
    std::vector<Char> chars;
    float width = 0.0f;
};

// Kerning counts only between two neighbours with natural advances. A fixed cell keeps its width
// whatever stands beside it, and a character the font lacks takes no room unless it has a cell.
float Advance(const FontAtlas& font, const Char& c, const Char* previous) {
    if (c.cell > 0.0f) return c.cell;
    const FontAtlas::Glyph* g = font.Find(c.cp);
    if (!g) return 0.0f;
    float kern = 0.0f;
    if (previous && previous->cell <= 0.0f)
        if (const FontAtlas::Glyph* p = font.Find(previous->cp)) kern = font.Kerning(*p, *g);
    return g->advance + kern;
}

// Covers the characters from `from` up to but not including `to`. The first gets no kerning,
// because on its line nothing stands before it.
float Width(const FontAtlas& font, const std::vector<Char>& chars, size_t from, size_t to) {
    float w = 0.0f;
    for (size_t i = from; i < to; ++i) w += Advance(font, chars[i], i > from ? &chars[i - 1] : nullptr);
    return w;
}

}  // namespace

std::optional<TextLayout::Ink> TextLayout::InkOf(const FontAtlas& font,
                                                 const std::vector<PlacedGlyph>& glyphs, float fontSize) {
    // A glyph's box carries its distance field's padding; the ink is inside it.
    const float padding = float(FontAtlas::PADDING) * fontSize / font.BakedSize();
    // Starts inside out, so the first glyph sets both corners.
    Ink ink{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const PlacedGlyph& placed : glyphs) {
        const glm::vec2 half = glm::max(placed.half - padding, glm::vec2(0.0f));
        ink.min = glm::min(ink.min, placed.center - half);
        ink.max = glm::max(ink.max, placed.center + half);
    }
    // With no glyph placed the box is still inside out, and the comparison fails.
    if (!(ink.min.x <= ink.max.x)) return std::nullopt;
    return ink;
}

float TextLayout::FittingSize(const FontAtlas& font, const std::string& text, bool richText, float size,
                              float largest, Align align, glm::vec2 rectMin, glm::vec2 rectMax) {
    if (largest <= size || text.empty()) return size;
    auto fits = [&](float s) {
        const auto ink = InkOf(font, Layout(font, text, richText, s, align, rectMin, rectMax), s);
        // The same slack the layout check allows: accents over capitals may reach past the line.
        const float slack = 0.5f + 0.08f * s;
        return !ink || (ink->min.x >= rectMin.x - slack && ink->min.y >= rectMin.y - slack &&
                        ink->max.x <= rectMax.x + slack && ink->max.y <= rectMax.y + slack);
    };
    // One table per thread, so look-ups need no lock.
    thread_local std::unordered_map<size_t, float> known;
    size_t key = std::hash<std::string>{}(text);
    for (float v : {size, largest, rectMin.x, rectMin.y, rectMax.x, rectMax.y, float(align), float(richText)})
        key = key * 1000003u ^ std::hash<float>{}(v);
    if (auto it = known.find(key); it != known.end()) return it->second;
    float best = size;
    if (fits(largest)) {
        best = largest;
    } else {
        // Each round halves the gap between a size taken to fit and one known not to. From 20 to
        // 40, six rounds leave a gap of 20 / 64, about 0.31. The answer is the low end, so it is
        // never a size that failed; `size` itself is accepted untested.
        float low = size, high = largest;
        for (int i = 0; i < 6; ++i) {
            const float mid = 0.5f * (low + high);
            (fits(mid) ? low : high) = mid;
        }
        best = low;
    }
    // Texts that keep changing, such as counters, would otherwise grow the table without end.
    if (known.size() > 4096) known.clear();
    known.emplace(key, best);
    return best;
}

std::vector<TextLayout::PlacedGlyph> TextLayout::Layout(const FontAtlas& font, const std::string& text,
                                                        bool richText, float fontSize, Align align,
                                                        glm::vec2 rectMin, glm::vec2 rectMax) {
    std::vector<PlacedGlyph> out;
    if (text.empty() || fontSize <= 0.0f) return out;
    const float scale = fontSize / font.BakedSize();

    std::vector<Char> chars;
    if (richText) {
        for (const auto& run : engine::RichText::Parse(text)) {
            // The tag's width is in ems, and one em is the baked size here; 0 leaves the natural
            // advance.
            float cell = run.monospaceEm * font.BakedSize();
            for (uint32_t cp : FontAtlas::DecodeUtf8(run.text))
                chars.push_back({cp, cp == '\n' ? 0.0f : cell});
        }
    } else {
        for (uint32_t cp : FontAtlas::DecodeUtf8(text)) chars.push_back({cp, 0.0f});
    }

    // Break into lines at newlines, then wrap words that run past the rect.
    const float maxWidth = (rectMax.x - rectMin.x) / scale;
    std::vector<Line> lines(1);
    size_t lineStart = 0;
    // Ends the current line before `end`, leaving out the newline or space found there. The caller
    // then opens the next line and moves lineStart past that character.
    auto flush = [&](size_t end) {
        Line& line = lines.back();
        line.chars.assign(chars.begin() + long(lineStart), chars.begin() + long(end));
        line.width = Width(font, line.chars, 0, line.chars.size());
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp == '\n') {
            flush(i);
            lines.emplace_back();
            lineStart = i + 1;
            continue;
        }
        // With characters 10 wide and room for 70, "one two three" overflows at the "t" of "three"
        // (90). The search goes back to the space before it, "one two" is flushed, and the next
        // line starts at that "t". Spaces never cause a wrap themselves, and a word with no space
        // before it on its line stays whole and runs past the rect.
        if (maxWidth > 0.0f && chars[i].cp != ' ' && Width(font, chars, lineStart, i + 1) > maxWidth) {
            size_t space = i;
            while (space > lineStart && chars[space].cp != ' ') --space;
            if (space > lineStart) {
                flush(space);
                lines.emplace_back();
                lineStart = space + 1;
            }
        }
    }
    flush(chars.size());

    const float lineHeight = font.Ascent() - font.Descent() + font.LineGap();
    // The last line has no gap below it. With ascent 40, descent -10 and gap 4, two lines take 54
    // * 2 - 4 = 104; around a centre of 0 the baselines fall at 12 and -42, and the block spans 52
    // to -52.
    const float blockHeight = lineHeight * float(lines.size()) - font.LineGap();
    // Centre the block vertically: the first baseline sits one ascent below its top.
    const float centerY = (rectMin.y + rectMax.y) * 0.5f / scale;
    float baseline = centerY + blockHeight * 0.5f - font.Ascent();
    for (const Line& line : lines) {
        float x;
        if (align == Align::Left)
            x = rectMin.x / scale;
        else if (align == Align::Right)
            x = rectMax.x / scale - line.width;
        else
            x = (rectMin.x + rectMax.x) * 0.5f / scale - line.width * 0.5f;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const Char& c = line.chars[i];
            const FontAtlas::Glyph* g = font.Find(c.cp);
            float advance = Advance(font, c, i > 0 ? &line.chars[i - 1] : nullptr);
            // Glyphs without a picture, such as a space, move the pen but are not placed.
            if (g && g->size.x > 0.0f) {
                // A glyph with advance 20 in a cell of 30 shifts right by 5. Outside a cell, the
                // difference of the advances is the kerning alone, which draws the glyph nearer to
                // or farther from the one before.
                float pen = x;
                if (c.cell > 0.0f)
                    pen += (c.cell - g->advance) * 0.5f;  // centred in its fixed cell
                else if (i > 0)
                    pen += advance - g->advance;  // kerning
                // The glyph's offset.y runs downwards while y here runs up, hence the subtraction.
                glm::vec2 topLeft{pen + g->offset.x, baseline - g->offset.y};
                glm::vec2 half = g->size * 0.5f;
                glm::vec2 center{topLeft.x + half.x, topLeft.y - half.y};
                out.push_back({g, center * scale, half * scale});
            }
            x += advance;
        }
        baseline -= lineHeight;
    }
    return out;
}

}  // namespace render
