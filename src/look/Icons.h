#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace look {

// The interface's pictures, painted from flat shapes so the game needs no image
// files: an icon for each soldier kind ("warrior", "archer", "knight", "mage", which
// content writes "icon_warrior") and common ones ("coin", "star", "heart", "chest", "lock", "close",
// "check", "play", "arrowup", "arrowleft", "arrowright", "skull", "flag", "gear"); and the
// cards behind a kind's details in the kind's colour ("panel", "panel_warrior", ...).
// Icon names are case-blind and may carry an "icon_", "icon:" or "icon." prefix.
class Icons {
public:
    // Hands these pictures to drawing (engine::Sprites); the scenes call it once.
    static void Install();
    static const engine::Sprite* Find(const std::string& name);
    static bool IsIcon(const std::string& name);
    // A card name the look paints in its own colour.
    static bool IsPanel(const std::string& name);
    static std::vector<std::string> Names();
    static std::vector<std::string> PanelNames();
};

}  // namespace look
