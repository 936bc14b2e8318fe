#pragma once
#include <glm/glm.hpp>
#include <string>

#include "scenes/UiBuilder.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class UISettingsPanel;

// The settings panel's layout, shared by the map and the battle: a dark backdrop,
// a card with a row per setting, and the gear buttons that open it. Every target
// a finger aims at is at least TARGET reference units on its short side (48 dp on
// a phone 360 dp wide, whose width is the canvas's 1080).
class SettingsPanel {
public:
    static constexpr float TARGET = UiBuilder::TARGET;

    // Built closed, on top of everything else on the canvas.
    static UISettingsPanel* Build(engine::GameObject& canvas);
    // A round gear button that opens the panel; with a caption (a key of the string tables) it is a wide one.
    static engine::Button* Gear(engine::GameObject& parent, UISettingsPanel& panel, glm::vec2 anchor,
                                glm::vec2 position, const std::string& captionKey = "");
};
