#pragma once
#include <string>
#include <vector>

namespace engine {

// The rich-text tags texts may carry: <mspace=Nem> ... </mspace> draws every
// character of the run in a cell N em wide (digits that don't jiggle as they
// change). Other tags are kept as literal text.
struct RichText {
    struct Run {
        std::string text;
        float monospaceEm = 0.0f;  // 0 = natural width
        friend bool operator==(const Run&, const Run&) = default;
    };

    // Runs in order; empty runs are dropped and neighbours of equal spacing merged.
    // An unclosed tag lasts to the end; a stray closing tag is dropped.
    static std::vector<Run> Parse(const std::string& text);
    // The text without its tags.
    static std::string PlainText(const std::string& text);
};

}  // namespace engine
