#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A fixed ring for one producer thread and one consumer thread. Neither side
// ever waits or allocates: a push into a full ring fails and the caller decides
// what to drop. Capacity must be a power of two.
template <class T, size_t Capacity>
class SpscQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

public:
    // Producer side.
    bool Push(const T& item) {
        const size_t head = _head.load(std::memory_order_relaxed);
        if (head - _tail.load(std::memory_order_acquire) >= Capacity) return false;
        _items[head & (Capacity - 1)] = item;
        _head.store(head + 1, std::memory_order_release);
        return true;
    }
    // Consumer side.
    bool Pop(T& item) {
        const size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail == _head.load(std::memory_order_acquire)) return false;
        item = _items[tail & (Capacity - 1)];
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool Empty() const {
        return _tail.load(std::memory_order_acquire) == _head.load(std::memory_order_acquire);
    }

private:
    std::array<T, Capacity> _items{};
    // Apart, so that the two threads do not share a cache line for their counters.
    alignas(64) std::atomic<size_t> _head{0};
    alignas(64) std::atomic<size_t> _tail{0};
};

}  // namespace engine
