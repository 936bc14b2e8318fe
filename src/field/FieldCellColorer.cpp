/*
 * Colours a cell's image by whether its column plus row is odd, so side neighbours differ, and can
 * swap the two colours; without an image, writes do nothing and reads give zero in all four
 * channels.
 */
#include "field/FieldCellColorer.h"

#include "engine/Image.h"

namespace {

// Colours compare equal when their squared distance is below 0.00001 squared.
bool SameColor(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    const float squared = d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
    return squared < 9.99999944e-11f;
}

}  // namespace

void FieldCellColorer::SetColor(glm::ivec2 fieldPos) {
    Apply((fieldPos.x + fieldPos.y) % 2 == 1 ? _color1 : _color2);
}

void FieldCellColorer::InvertColor() {
    Apply(SameColor(Color(), _color1) ? _color2 : _color1);
}

glm::vec4 FieldCellColorer::Color() const {
    return _imageCompontent ? _imageCompontent->color : glm::vec4(0.0f);
}

void FieldCellColorer::Apply(const glm::vec4& color) {
    if (_imageCompontent) _imageCompontent->color = color;
}
