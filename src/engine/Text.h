#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Graphic.h"

namespace engine {

// A line of text drawn inside its rect. With richText on, the text may carry
// <mspace=...em> runs (see RichText).
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    Text() { raycastTarget = false; }

    // Authored in the scene or template.
    std::string text;
    float fontSize = 36.0f;  // canvas units
    Align align = Align::Center;
    bool bold = false;
    bool richText = true;

    // A text of its own, which no change of language touches.
    void SetText(std::string value) {
        text = std::move(value);
        key.clear();
    }
    // The text of a key of the string tables (engine/Texts), filled with args; it
    // reads again in the new language when the language changes (Reread).
    void SetKey(std::string textKey, std::vector<std::string> args = {});
    // Reads the keyed text again in the current language; a text of its own stays.
    void Reread();
    const std::string& Key() const { return key; }
    // Every text is drawn up to this many times its size where its box has room
    // (a reader's larger text), never smaller than its own size.
    static void SetSizeScale(float scale) { _sizeScale = scale > 1.0f ? scale : 1.0f; }
    static float SizeScale() { return _sizeScale; }

    // The text without its rich-text tags (the text itself when richText is off).
    std::string PlainText() const;

private:
    std::string key;
    std::vector<std::string> keyArgs;
    static inline float _sizeScale = 1.0f;
};

}  // namespace engine
