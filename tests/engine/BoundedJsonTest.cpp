// Stored JSON is walked before it is built: each limit at its edge and one past it,
// with small limits so that the edges are easy to count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/BoundedJson.h"

namespace {

using engine::BoundedJson;

std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// A list of count zeros: count + 1 values, the list being one.
std::string Zeros(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text + "]";
}

TEST(BoundedJson, EachLimitHoldsAtItsEdgeAndRefusesOnePast) {
    const BoundedJson::Limits limits{3, 8};
    struct Case {
        const char* what;
        std::string text;
        const char* why;  // nullptr: read
    };
    const std::vector<Case> cases = {
        {"as deep as allowed", Nested(3), nullptr},
        {"one level deeper", Nested(4), "it nests deeper than 3 levels"},
        {"as deep as allowed again and again: depth is how deep, not how many", "[[[]],[[]],[[]]]", nullptr},
        {"as many values as allowed, the list one of them", Zeros(7), nullptr},
        {"one value more", Zeros(8), "it holds more than 8 values"},
        {"members count, their names do not", R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7})", nullptr},
        {"a NUL byte after the value", std::string("[1]\0", 4), "it holds a NUL byte at offset 3"},
        {"cut short", "[1,", "it is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json out;
        std::string why;
        const bool read = BoundedJson::Parse(c.text, limits, out, why);
        EXPECT_EQ(read, c.why == nullptr) << why;
        if (c.why)
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        else
            EXPECT_EQ(out, nlohmann::json::parse(c.text));
    }
}

}  // namespace
