#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast list of handlers. Raising with no handlers does nothing. Handlers
// may be added and removed while the list is being raised: handlers added during
// a raise are first called on the next raise; handlers removed during a raise are
// not called any more.
template <class... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds a handler; the key (usually the subscribing object) lets Remove(key)
    // take off exactly what that subscriber added.
    Id Add(Handler handler, const void* key = nullptr) {
        Id id = ++_nextId;
        _entries.push_back({id, key, std::make_shared<Handler>(std::move(handler)), false});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : _entries)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void Remove(const void* key) {
        if (!key) return;
        for (auto& e : _entries)
            if (e.key == key) e.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.removed = true;
        Compact();
    }

    void Raise(Args... args) {
        const size_t count = _entries.size();
        ++_raising;
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            // Hold the handler: the list may grow (and move) while it runs.
            std::shared_ptr<Handler> h = _entries[i].handler;
            (*h)(args...);
        }
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : _entries)
            if (!e.removed) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Id id;
        const void* key;
        std::shared_ptr<Handler> handler;
        bool removed;
    };
    void Compact() {
        if (_raising > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _entries;
    Id _nextId = 0;
    int _raising = 0;
};

}  // namespace engine
