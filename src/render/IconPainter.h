#pragma once
#include <glm/glm.hpp>
#include <string>

#include "render/UiBatch.h"

namespace render {

// Interface icons drawn from the batch's shapes, so the game needs no image
// files: one for each soldier kind ("Warrior", "Archer", "Knight", "Mage") and a
// few common ones ("Coin", "Star", "Heart", "Chest", "Lock", "Close", "Check",
// "Play", "ArrowUp", "ArrowLeft", "ArrowRight", "Skull", "Flag"). Names are case-blind and may
// carry an "icon_" or "icon:" prefix ("icon_warrior").
class IconPainter {
public:
    // Draws the icon fitted into the rect; false when the name is not an icon.
    static bool Paint(UiBatch& batch, const glm::mat4& element, const std::string& name, glm::vec2 rectMin,
                      glm::vec2 rectMax, const glm::vec4& tint);
    static bool IsIcon(const std::string& name);
};

}  // namespace render
