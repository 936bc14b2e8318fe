#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace render {

// A running 64-bit FNV-1a hash over plain values: tells whether what is to be
// drawn differs from what was drawn, without keeping a copy of it.
class Hash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) _value = (_value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& value) {
        Bytes(&value, sizeof(T));
    }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

}  // namespace render
