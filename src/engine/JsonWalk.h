#pragma once
// A walk over JSON text that builds nothing, for the checks made before a text
// is built: the parser's events folded into the few a check needs. Each hook
// returns whether the walk goes on.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class JsonWalk : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() final { return Value(); }
    bool boolean(bool) final { return Value(); }
    bool number_integer(number_integer_t) final { return Value(); }
    bool number_unsigned(number_unsigned_t) final { return Value(); }
    bool number_float(number_float_t, const string_t&) final { return Value(); }
    bool string(string_t&) final { return Value(); }
    bool binary(binary_t&) final { return Value(); }
    bool start_object(std::size_t) final { return Open(false); }
    bool key(string_t& name) final { return Key(name); }
    bool end_object() final { return Close(); }
    bool start_array(std::size_t) final { return Open(true); }
    bool end_array() final { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) final {
        Fault(e);
        return false;
    }

protected:
    // A value that holds no others.
    virtual bool Value() = 0;
    // An object or a list opens; its values follow, then its Close.
    virtual bool Open(bool isList) = 0;
    virtual bool Key(const std::string& /*name*/) { return true; }
    virtual bool Close() = 0;
    // The text is not valid JSON, or holds a number the parser cannot take.
    virtual void Fault(const nlohmann::detail::exception& e) = 0;
};

}  // namespace engine
