/*
 * Installs a callback that measures a text's ink without drawing it. The callback picks the size
 * with FittingSize, lays the text out at that size and returns the box from InkOf, all in the
 * rect's local units.
 */
#include "render/TextMeasure.h"

#include <cmath>
#include <memory>

#include "engine/LayoutProbe.h"
#include "engine/Text.h"
#include "render/FontAtlas.h"
#include "render/TextLayout.h"

namespace render {

bool InstallTextMeasure(const std::string& fontPath, std::string& error) {
    // The callback holds a share of the font, which keeps it alive after this function returns.
    auto font = std::make_shared<FontAtlas>();
    // On failure no callback is set.
    if (!font->LoadForMeasuring(fontPath, error)) return false;
    engine::LayoutProbe::SetTextMeasure(
        [font](const engine::Text& text,
               const engine::RectTransform::Rect& local) -> std::optional<engine::RectTransform::Rect> {
            const TextLayout::Align align = text.align == engine::Text::Align::Left ? TextLayout::Align::Left
                                            : text.align == engine::Text::Align::Right
                                                ? TextLayout::Align::Right
                                                : TextLayout::Align::Center;
            // Drawn as the renderer draws it: larger where a reader asked and the box has room.
            const float size = TextLayout::FittingSize(*font, text.text, text.richText, text.fontSize,
                                                       text.fontSize * engine::Text::SizeScale(), align,
                                                       local.min, local.max);
            // Layout and InkOf must get the same size, since InkOf scales the glyph padding it
            // removes by it.
            const auto ink = TextLayout::InkOf(
                *font, TextLayout::Layout(*font, text.text, text.richText, size, align, local.min, local.max),
                size);
            // A text without ink, such as an empty one, reports no box at all.
            if (!ink) return std::nullopt;
            return engine::RectTransform::Rect{ink->min, ink->max};
        });
    return true;
}

}  // namespace render
