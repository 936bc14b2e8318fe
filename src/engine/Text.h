#pragma once
#include <string>
#include <utility>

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

    void SetText(std::string value) { text = std::move(value); }
    // The text without its rich-text tags (the text itself when richText is off).
    std::string PlainText() const;
};

}  // namespace engine
