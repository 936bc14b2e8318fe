#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

class Component;

// Lists of the components of a kind that are in effect (OnEnable ran, OnDisable
// has not yet), in the order they came into effect. Kinds that are looked up
// every frame (what the renderer draws) add themselves, so that a frame need
// not search every object of the world for them.
class ComponentIndex {
public:
    template <class T>
    class View {
    public:
        class Iterator {
        public:
            explicit Iterator(std::vector<Component*>::const_iterator at) : _at(at) {}
            T* operator*() const { return static_cast<T*>(*_at); }
            Iterator& operator++() {
                ++_at;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return _at != other._at; }

        private:
            std::vector<Component*>::const_iterator _at;
        };
        explicit View(const std::vector<Component*>& list) : _list(list) {}
        Iterator begin() const { return Iterator(_list.begin()); }
        Iterator end() const { return Iterator(_list.end()); }
        size_t size() const { return _list.size(); }
        bool empty() const { return _list.empty(); }

    private:
        const std::vector<Component*>& _list;
    };

    template <class T>
    void Add(T& component) {
        List(KindOf<T>()).push_back(&component);
    }
    template <class T>
    void Remove(T& component) {
        std::erase(List(KindOf<T>()), static_cast<Component*>(&component));
    }
    // Valid until a component of this kind comes into or goes out of effect.
    template <class T>
    View<T> Of() {
        return View<T>(List(KindOf<T>()));
    }

private:
    static size_t NextKind() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t KindOf() {
        static const size_t kind = NextKind();
        return kind;
    }
    std::vector<Component*>& List(size_t kind) {
        if (_lists.size() <= kind) _lists.resize(kind + 1);
        return _lists[kind];
    }

    std::deque<std::vector<Component*>> _lists;  // a deque: adding a kind moves no other list
};

}  // namespace engine
