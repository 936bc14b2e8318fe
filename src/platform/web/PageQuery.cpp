/*
 * Reads the page address's query into a PageQuery: FromLocation fetches the string from the
 * browser, Parse cuts it into items and decodes them. Names it does not know are dropped.
 */
#include "platform/web/PageQuery.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace {

EM_JS(char*, LocationSearch, (), { return allocateUTF8(location.search || ""); });

// "%41" becomes 'A'; in "%zz" or a trailing "50%" the '%' is kept as it stands.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex = text.substr(i + 1, 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (hex.size() == 2 && end == hex.c_str() + 2) {
                out += char(value);
                i += 2;
            } else {
                out += '%';
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

PageQuery PageQuery::Parse(const std::string& search) {
    PageQuery query;
    const std::string text = search.empty() || search[0] != '?' ? search : search.substr(1);
    for (size_t start = 0; start < text.size();) {
        // Clamped for the last item: npos + 1 would wrap to 0 and the loop would never end.
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        // Decoded only after the split, so "a=b%26c" keeps its '&' in the value. A bare name
        // counts as "1".
        const std::string name = Decode(item.substr(0, equals));
        const std::string value = equals == std::string::npos ? "1" : Decode(item.substr(equals + 1));
        if (name == "scene") {
            query.scene = value;
        } else if (name == "frames") {
            char* end = nullptr;
            const long frames = std::strtol(value.c_str(), &end, 10);
            // "12x", an empty value or 0 leaves frames at -1.
            if (end && *end == '\0' && frames > 0 && frames < 100000000) query.frames = int(frames);
        } else if (name.rfind("KROVELA_", 0) == 0) {
            query.environment.push_back({name, value});
        }
    }
    return query;
}

PageQuery PageQuery::FromLocation() {
    char* search = LocationSearch();
    PageQuery query = Parse(search ? search : "");
    // allocateUTF8 took this from malloc; Parse has its own copy by now.
    std::free(search);
    return query;
}
