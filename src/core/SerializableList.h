#pragma once
#include <utility>
#include <vector>

// A list wrapped so that it is written as one JSON object with the single member "list".
template <class T>
struct SerializableList {
    std::vector<T> list;

    SerializableList() = default;
    explicit SerializableList(std::vector<T> items) : list(std::move(items)) {}
};
