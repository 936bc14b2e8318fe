/*
 * Fills a label's string from the string tables, keeping key and arguments so that Reread can
 * repeat the lookup later.
 */
#include "engine/Text.h"

#include "engine/RichText.h"
#include "engine/Texts.h"

namespace engine {

void Text::SetKey(std::string textKey, std::vector<std::string> args) {
    key = std::move(textKey);
    keyArgs = std::move(args);
    Reread();
}

void Text::Reread() {
    if (!key.empty()) text = Texts::Get(key, keyArgs);
}

std::string Text::PlainText() const {
    return richText ? RichText::PlainText(text) : text;
}

}  // namespace engine
