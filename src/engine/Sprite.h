#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One flat shape of a sprite, laid out in a box from -1 to 1 on both axes.
struct SpriteShape {
    enum class Kind { Rect, RoundedRect, Ellipse, Ring, Triangle, SoftDisc };
    Kind kind = Kind::Rect;
    glm::vec2 center{0.0f};
    glm::vec2 half{1.0f};
    glm::vec4 color{1.0f};
    float degrees = 0.0f;  // turned anticlockwise about its centre
    float radius = 0.0f;   // corner radius of a rounded rect, thickness of a ring (box units)
    float amount = 1.0f;   // a ring drawn only this fraction of the way round
};

// A picture an Image shows by naming it in `sprite`: its shapes, fitted into the
// image's rect (the box's unit is half the rect's shorter side) and tinted by the
// image's colour; or a panel, a card of one colour filling the whole rect.
struct Sprite {
    std::vector<SpriteShape> shapes;
    std::optional<glm::vec4> panelColor;
};

// Where drawing finds a sprite by name. The game installs the finder (its look owns
// the pictures and how they are named); with none, or for a name it does not know,
// Find gives none and the image draws as its plain shape.
class Sprites {
public:
    using Finder = std::function<const Sprite*(const std::string& name)>;
    static void SetFinder(Finder finder);
    static const Sprite* Find(const std::string& name);
};

}  // namespace engine
