#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class Image;
}

// Gives a cell its checkerboard colour.
class FieldCellColorer : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Image* _imageCompontent = nullptr;
    glm::vec4 _color1{1.0f};
    glm::vec4 _color2{1.0f};

    void SetColor(glm::ivec2 fieldPos);
    // Swaps between the two colours; any other colour becomes the first one.
    void InvertColor();

    glm::vec4 Color() const;

private:
    void Apply(const glm::vec4& color);
};
