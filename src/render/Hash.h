#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace render {

// A running 64-bit hash over plain values: tells whether what is to be drawn
// differs from what was drawn, without keeping a copy of it. It takes eight
// bytes a step (a frame hashes every interface vertex), and each step is a
// bijection of the running value, so a change to any one word of the input
// always changes the result.
class Hash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::uint64_t h = _value;
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            h = Step(h, word);
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, size);
            h = Step(h, word ^ (std::uint64_t(size) << 56));
        }
        _value = h;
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
    static std::uint64_t Step(std::uint64_t h, std::uint64_t word) {
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 31);
    }

    std::uint64_t _value = 14695981039346656037ull;
};

}  // namespace render
