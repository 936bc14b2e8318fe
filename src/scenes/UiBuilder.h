#pragma once
#include <glm/glm.hpp>
#include <string>

#include "scenes/SceneStyle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

// Small pieces for laying out interfaces in code: rects, panels, labels and buttons
// on a canvas, in the canvas's reference units. Objects are made in the current world.
class UiBuilder {
public:
    // The short side of anything a finger aims at, and the smallest font size
    // (12 CSS px on a phone 360 CSS px wide).
    static constexpr float TARGET = 150.0f;
    static constexpr float MIN_FONT = 36.0f;

    // A screen-space canvas of the portrait phone layout (1080 x 1920), scaled so
    // that the whole reference rect is on screen (Canvas::ScaleMode::Expand). A tap
    // target of TARGET units is then 48 CSS px or more wherever the screen is at
    // least 360 CSS px wide and 614 tall.
    static engine::GameObject* Canvas(engine::World& world, const std::string& name, int sortingOrder = 0);
    // A rect of a fixed size at an anchor, offset by position.
    static engine::GameObject* Node(engine::GameObject& parent, const std::string& name, glm::vec2 size,
                                    glm::vec2 anchor = glm::vec2(0.5f), glm::vec2 position = glm::vec2(0.0f),
                                    glm::vec2 pivot = glm::vec2(0.5f));
    // A band across the whole width of its parent, of a height, resting on its top
    // (edge 1) or bottom (edge 0) edge.
    static engine::GameObject* Band(engine::GameObject& parent, const std::string& name, float height,
                                    float edge);
    // A rect that covers its parent.
    static engine::GameObject* Stretch(engine::GameObject& parent, const std::string& name);
    // An image on the object: "rounded" panels by default; raycast catches the pointer.
    static engine::Image* Img(engine::GameObject& object, glm::vec4 color,
                              const std::string& sprite = "rounded", float cornerRadius = 24.0f,
                              bool raycast = false);
    // A bold, centred text in a box of its own.
    static engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               float fontSize, glm::vec2 box, glm::vec2 position = glm::vec2(0.0f),
                               glm::vec4 color = SceneStyle::TEXT);
    // A label whose words come from the string tables (engine/Texts) by key, and
    // follow a change of language.
    static engine::Text* Words(engine::GameObject& parent, const std::string& name, const std::string& key,
                               float fontSize, glm::vec2 box, glm::vec2 position = glm::vec2(0.0f),
                               glm::vec4 color = SceneStyle::TEXT);
    // A rounded button that bounces under the finger, with an optional caption (a
    // key of the string tables).
    static engine::Button* MakeButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& captionKey, glm::vec2 size, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec4 color);
    // An icon drawn by the renderer ("coin", "heart", a kind's icon, ...).
    static engine::Image* Icon(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               glm::vec2 size, glm::vec2 position = glm::vec2(0.0f),
                               glm::vec4 color = glm::vec4(1.0f));
};
