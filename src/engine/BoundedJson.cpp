#include "engine/BoundedJson.h"

#include <exception>

namespace engine {

namespace {

// Counts depth and values and stops the walk at the first limit passed.
class LimitCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit LimitCheck(const BoundedJson::Limits& limits) : _limits(limits) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        why = std::string("it is not valid JSON (") + e.what() + ")";
        return false;
    }

    std::string why;

private:
    bool Value() {
        if (++_values <= _limits.maxValues) return true;
        why = "it holds more than " + std::to_string(_limits.maxValues) + " values";
        return false;
    }
    bool Open() {
        if (++_depth > _limits.maxDepth) {
            why = "it nests deeper than " + std::to_string(_limits.maxDepth) + " levels";
            return false;
        }
        return Value();
    }
    bool Close() {
        --_depth;
        return true;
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
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        why = std::string("it is not valid JSON (") + e.what() + ")";
        return false;
    }
    return true;
}

}  // namespace engine
