#pragma once
#include <initializer_list>

namespace engine {

// Layers are 0..31 (GameObject::Layer); a mask holds one bit per layer.
struct LayerMask {
    static constexpr int ALL = ~0;
    static constexpr int NONE = 0;

    static constexpr int Bit(int layer) {
        return (layer >= 0 && layer < 32) ? static_cast<int>(1u << layer) : 0;
    }
    static constexpr int Of(std::initializer_list<int> layers) {
        int mask = 0;
        for (int layer : layers) mask |= Bit(layer);
        return mask;
    }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine
