#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"

namespace engine {

class Text;
class World;

// What the screen-space interface shows, read from its own layout rather than
// from pixels: every target a finger can reach and every text a player can
// see, with the rectangles they were laid out in. Checking those against the
// screen's limits tells whether a screen shape cuts, covers or shrinks anything.
class LayoutProbe {
public:
    struct Element {
        enum class Kind { Target, Text };
        Kind kind = Kind::Target;
        std::string path;  // object names from the canvas down: "Canvas/Header/Title"
        // On screen, in pixels, origin at the bottom left. A text's is the box its
        // lines take (the renderer's measure when installed, else its rect).
        RectTransform::Rect rect;
        float textSize = 0.0f;    // a text's font size on screen, in pixels
        RectTransform::Rect box;  // a text's own rect on screen, which its lines must keep to
        std::string text;         // a text's plain text
    };

    struct Limits {
        // The part of the screen nothing may leave, in pixels; empty = the whole screen.
        std::optional<RectTransform::Rect> safeArea;
        float pixelsPerPoint = 1.0f;  // screen pixels per CSS pixel (the page's device pixel ratio)
        float minTarget = 48.0f;      // CSS pixels, both sides of a tap target
        float minText = 12.0f;        // CSS pixels, a text's font size
    };

    // The box a text's lines take inside its rect, in the rect's local units
    // (origin at the pivot, y up), or none where it cannot be measured.
    using TextMeasure =
        std::function<std::optional<RectTransform::Rect>(const Text& text, const RectTransform::Rect& local)>;
    // The renderer installs its font's measure; without one a text's rect stands
    // for its lines. Empty removes it.
    static void SetTextMeasure(TextMeasure measure);

    // Lays every root screen-space canvas out for the screen as it is now and
    // reads it. A target is an interactable button whose middle the pointer would
    // reach (nothing else on top there); a text is a non-empty, visible text not
    // wholly under an opaque image drawn after it.
    static std::vector<Element> Read(World& world);

    // One line per fault, empty when the layout keeps every limit: an element
    // outside the safe area, two targets overlapping, a target smaller than
    // minTarget on a side, a text smaller than minText, a text whose lines run
    // out of its own box (a word too wide, more lines than it has room for). A target over the whole
    // screen is a backdrop (a tap beside the others closes a panel): it may lie
    // under other targets.
    static std::vector<std::string> Faults(const std::vector<Element>& elements, glm::vec2 screen,
                                           const Limits& limits);

    // The elements as JSON lines for a page's tests and for test artefacts.
    static std::string ToJson(const std::vector<Element>& elements);
};

}  // namespace engine
