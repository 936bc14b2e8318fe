/*
 * Parses JSON text in two passes: a counting walk that builds nothing, then the real parse once
 * the walk has passed. LimitCheck receives the walk's events and leaves its reason in why, which
 * Parse hands to the caller.
 */
#include "engine/BoundedJson.h"

#include <exception>

#include "engine/JsonWalk.h"

namespace engine {

namespace {

// Counts depth and values and stops the walk at the first limit passed.
class LimitCheck : public JsonWalk {
public:
    explicit LimitCheck(const BoundedJson::Limits& limits) : _limits(limits) {}

    std::string why;

private:
    bool Value() override {
        // With a limit of 3, the third value passes and the fourth ends the walk.
        if (++_values <= _limits.maxValues) return true;
        why = "it holds more than " + std::to_string(_limits.maxValues) + " values";
        return false;
    }
    bool Open(bool) override {
        if (++_depth > _limits.maxDepth) {
            why = "it nests deeper than " + std::to_string(_limits.maxDepth) + " levels";
            return false;
        }
        // An array or object also counts as a value, so [[1]] reaches depth 2 and holds 3 values.
        return Value();
    }
    bool Close() override {
        --_depth;
        return true;
    }
    void Fault(const nlohmann::detail::exception& e) override {
        why = std::string("it is not valid JSON (") + e.what() + ")";
    }

    const BoundedJson::Limits& _limits;
    int _depth = 0;
    std::size_t _values = 0;
};

}  // namespace

bool BoundedJson::Parse(std::string_view text, const Limits& limits, nlohmann::json& out, std::string& why) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        why = "it holds a NUL byte at offset " + std::to_string(nul) + ", which no JSON text holds";
        return false;
    }
    LimitCheck check(limits);
    try {
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &check)) {
            why = check.why;
            return false;
        }
        // The result is assigned only after the parse has succeeded, so out keeps its old value on
        // every failure.
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        why = std::string("it is not valid JSON (") + e.what() + ")";
        return false;
    }
    return true;
}

}  // namespace engine
