#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

// How a surface looks: a colour multiplied with the mesh's vertex colours, an
// emission added on top, lit or unlit, opaque or blended by alpha. Shared by
// the renderers that list it; swapping a renderer's list swaps its look.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
    bool unlit = false;
    bool transparent = false;
};
using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, glm::vec4 color, bool unlit = false,
                                bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->unlit = unlit;
    m->transparent = transparent;
    return m;
}

}  // namespace engine
