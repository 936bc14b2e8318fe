#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reads JSON text that came from storage, where anything may have been written.
// The text is first walked once without building anything, counting how deep it
// nests and how many values it holds; only a text within the limits is then
// built. Both passes take time in proportion to the text's length (nlohmann's
// parser slows quadratically when a per-value callback watches the depth).
// A NUL byte makes the text unreadable: JSON never holds one, and the parser
// would take it for the end and ignore what follows.
class BoundedJson {
public:
    struct Limits {
        int maxDepth = 16;               // open arrays and objects at once
        std::size_t maxValues = 100000;  // every value, arrays and objects included
    };

    // True with the value in out; false with why (for the log) otherwise.
    static bool Parse(std::string_view text, const Limits& limits, nlohmann::json& out, std::string& why);
};

}  // namespace engine
