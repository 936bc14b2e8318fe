#include "render/TextMeasure.h"

#include <cmath>
#include <memory>

#include "engine/LayoutProbe.h"
#include "engine/Text.h"
#include "render/FontAtlas.h"
#include "render/TextLayout.h"

namespace render {

bool InstallTextMeasure(const std::string& fontPath, std::string& error) {
    auto font = std::make_shared<FontAtlas>();
    if (!font->LoadForMeasuring(fontPath, error)) return false;
    engine::LayoutProbe::SetTextMeasure(
        [font](const engine::Text& text,
               const engine::RectTransform::Rect& local) -> std::optional<engine::RectTransform::Rect> {
            const TextLayout::Align align = text.align == engine::Text::Align::Left ? TextLayout::Align::Left
                                            : text.align == engine::Text::Align::Right
                                                ? TextLayout::Align::Right
                                                : TextLayout::Align::Center;
            // A glyph's box carries its distance field's padding; the ink is inside it.
            const float padding = FontAtlas::PADDING * text.fontSize / font->BakedSize();
            engine::RectTransform::Rect box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
            for (const auto& placed : TextLayout::Layout(*font, text.text, text.richText, text.fontSize,
                                                         align, local.min, local.max)) {
                const glm::vec2 half = glm::max(placed.half - padding, glm::vec2(0.0f));
                box.min = glm::min(box.min, placed.center - half);
                box.max = glm::max(box.max, placed.center + half);
            }
            if (!(box.min.x <= box.max.x)) return std::nullopt;
            return box;
        });
    return true;
}

}  // namespace render
