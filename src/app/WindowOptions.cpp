/*
 * Turns the command line's text for taps and window size into numbers, strictly: a field must be a
 * number from end to end, give or take spaces and tabs. One bad tap discards the whole list. The
 * parsers return nullopt and fill error on failure, and leave error untouched on success.
 */
#include "app/WindowOptions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace app {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& text, float& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtof(t.c_str(), &end);
    // The end check refuses trailing text such as "12px"; comparing value with itself refuses NaN.
    return end && *end == '\0' && value == value;
}

bool ParseInt(const std::string& text, long& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // A number too large for long comes back as the type's limit, which the callers' range checks
    // then refuse.
    value = std::strtol(t.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

std::optional<std::vector<std::pair<glm::vec2, int>>> ParseTaps(const std::string& text, std::string& error) {
    std::vector<std::pair<glm::vec2, int>> taps;
    for (size_t start = 0; start <= text.size();) {
        // The last item has no semicolon and runs to the text's end; start then passes size and
        // the loop stops. "5,6@2;" gives one tap and a blank item, skipped.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (Trim(item).empty()) continue;
        size_t at = item.find('@');
        size_t comma = item.find(',');
        float x = 0, y = 0;
        long frame = 0;
        // Testing comma > at first keeps the length at - comma - 1 from wrapping below zero.
        if (at == std::string::npos || comma == std::string::npos || comma > at ||
            !ParseNumber(item.substr(0, comma), x) ||
            !ParseNumber(item.substr(comma + 1, at - comma - 1), y) ||
            !ParseInt(item.substr(at + 1), frame)) {
            error = "a tap is written x,y@frame, not \"" + Trim(item) + "\"";
            return std::nullopt;
        }
        // INT_MAX itself is refused because the release comes at frame + 1, which must fit an int.
        if (frame < 0 || frame > INT_MAX - 1 || x < 0 || y < 0) {
            error = "a tap needs a point and a frame that are not negative: \"" + Trim(item) + "\"";
            return std::nullopt;
        }
        taps.push_back({{x, y}, int(frame)});
    }
    return taps;
}

std::optional<glm::ivec2> ParseSize(const std::string& text, std::string& error) {
    size_t x = text.find_first_of("xX");
    long w = 0, h = 0;
    // "540x960" splits at index 3; "1x2x3" fails because "2x3" is no whole number.
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) ||
        w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "a window size is written WxH with sides from 1 to 16384, not \"" + text + "\"";
        return std::nullopt;
    }
    return glm::ivec2(int(w), int(h));
}

}  // namespace app
