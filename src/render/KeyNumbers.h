#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/Hash.h"

namespace render {

// Numbers distinct keys 0, 1, 2... in the order they are first seen. One
// open-addressed table made at its full size up front (at least twice the keys
// it is told to expect): a lookup is a hash and a short probe, nothing is
// allocated per key. Keys are plain values without padding (they are hashed
// by their bytes) that compare with ==.
template <typename Key>
class KeyNumbers {
public:
    explicit KeyNumbers(size_t expected) {
        size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        _slots.resize(capacity);
    }

    // The key's number, and whether this was its first sight.
    std::pair<std::uint32_t, bool> Number(const Key& key) {
        Hash h;
        h.Add(key);
        const size_t mask = _slots.size() - 1;
        for (size_t at = size_t(h.Value()) & mask;; at = (at + 1) & mask) {
            Slot& slot = _slots[at];
            if (slot.number == NONE) {
                slot.key = key;
                slot.number = _count++;
                return {slot.number, true};
            }
            if (slot.key == key) return {slot.number, false};
        }
    }
    std::uint32_t Count() const { return _count; }

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;
    struct Slot {
        Key key{};
        std::uint32_t number = NONE;
    };
    std::vector<Slot> _slots;
    std::uint32_t _count = 0;
};

}  // namespace render
