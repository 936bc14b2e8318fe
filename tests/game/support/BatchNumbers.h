#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The "n" parameter of each event line of a batch, in order: which test events a
// post carried.
inline std::vector<std::int64_t> BatchNumbers(const std::string& text) {
    std::vector<std::int64_t> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(nlohmann::json::parse(text.substr(start, end - start))["n"].get<std::int64_t>());
    return out;
}
