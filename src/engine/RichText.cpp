/*
 * Splits text into runs of equal character spacing in a single left-to-right scan. Parse holds the
 * start of the pending run and its spacing; a recognised tag flushes that run through Append and
 * changes the spacing, while anything else stays in the run as literal text. PlainText joins the
 * parsed runs, so both agree on what counts as a tag.
 */
#include "engine/RichText.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view OPEN = "<mspace=";
constexpr std::string_view CLOSE = "</mspace>";

// "0.6em", "0.6" or "\"0.6em\"" -> 0.6; anything else is not a tag we know.
std::optional<float> ParseEm(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.ends_with("em")) value.remove_suffix(2);
    // A plain decimal number only: strtof alone would also take spaces, hex and
    // "inf". (Not from_chars: some standard libraries have no floating-point one.)
    if (value.empty() || value.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        value.front() == '+')
        return std::nullopt;
    const std::string digits(value);
    char* end = nullptr;
    const float number = std::strtof(digits.c_str(), &end);
    // Requiring the whole text to be consumed rejects leftovers such as "1e" or "1.2.3", where
    // strtof stops early.
    if (end != digits.c_str() + digits.size() || !std::isfinite(number) || number < 0.0f) return std::nullopt;
    return number;
}

void Append(std::vector<RichText::Run>& runs, std::string_view text, float em) {
    if (text.empty()) return;
    // Equal spacing extends the previous run, so "a</mspace>b" yields one run "ab".
    if (!runs.empty() && runs.back().monospaceEm == em) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), em});
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(const std::string& source) {
    std::vector<Run> runs;
    std::string_view text(source);
    float em = 0.0f;
    size_t runStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        if (rest.starts_with(CLOSE)) {
            Append(runs, text.substr(runStart, i - runStart), em);
            // Spacing is a single value, not a stack: closing returns to natural width even after
            // two opening tags.
            em = 0.0f;
            i += CLOSE.size();
            runStart = i;
            continue;
        }
        if (rest.starts_with(OPEN)) {
            size_t close = rest.find('>');
            if (close != std::string_view::npos) {
                if (auto value = ParseEm(rest.substr(OPEN.size(), close - OPEN.size()))) {
                    Append(runs, text.substr(runStart, i - runStart), em);
                    em = *value;
                    // The index close counts from the tag's start, not the text's. In
                    // "a<mspace=0.6em>12", i is 1 and close is 13, so i becomes 15, the position
                    // of "1".
                    i += close + 1;
                    runStart = i;
                    continue;
                }
            }
        }
        ++i;  // not one of our tags: literal text
    }
    Append(runs, text.substr(runStart), em);
    return runs;
}

std::string RichText::PlainText(const std::string& text) {
    std::string out;
    for (const Run& run : Parse(text)) out += run.text;
    return out;
}

}  // namespace engine
