#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace canvas_test {

// A screen-space canvas whose reference resolution matches a 1080x1920 screen,
// so canvas units are pixels unless a test changes the screen.
inline engine::Canvas* MakeCanvas(engine::World& world, int sortingOrder = 0,
                                  const std::string& name = "Canvas") {
    engine::GameObject* go = world.CreateObject(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

inline engine::RectTransform* MakeRect(engine::World& world, const std::string& name,
                                       engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = world.CreateObject(name, &parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

inline engine::Image* MakeImage(engine::World& world, const std::string& name, engine::GameObject& parent,
                                glm::vec2 position, glm::vec2 size) {
    auto* rect = MakeRect(world, name, parent, position, size);
    return rect->gameObject().AddComponent<engine::Image>();
}

// A button with its image, centred at `position` relative to the parent's centre.
inline engine::Button* MakeButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                                  glm::vec2 position, glm::vec2 size = {200, 100}) {
    auto* image = MakeImage(world, name, parent, position, size);
    return image->gameObject().AddComponent<engine::Button>();
}

// The centre of a 1080x1920 screen.
inline constexpr glm::vec2 CENTER{540.0f, 960.0f};

}  // namespace canvas_test
