/*
 * Strips rich-text tags on request, leaving the stored text unchanged.
 */
#include "engine/Text.h"

#include "engine/RichText.h"

namespace engine {

std::string Text::PlainText() const {
    return richText ? RichText::PlainText(text) : text;
}

}  // namespace engine
