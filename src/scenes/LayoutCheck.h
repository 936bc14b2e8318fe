#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/LayoutProbe.h"

namespace engine {
class World;
}

// Brings the game to each screen a player meets and reads its interface's
// layout (engine::LayoutProbe) against the limits every phone shape must keep.
// Desktop tests call it on fresh worlds at each viewport; the page's test hooks
// call it on the page's own world.
class LayoutCheck {
public:
    // The screens, by name: "map", "battle-turn" (a tap's turn under way),
    // "battle-tutorial", "battle-first-sight" (a line about what a level brings in), "squad-editor",
    // "squad-details", "settings", "leave-dialog", "victory", "defeat".
    static const std::vector<std::string>& States();
    // The phone and tablet shapes, in CSS pixels, portrait and one landscape.
    static const std::vector<glm::ivec2>& Viewports();

    // Brings a world whose game scenes are registered (GameScenes::Register) to
    // the state, the way a player gets there where that is quick (taps on the
    // real buttons and cells), and runs it until its motion settles. It writes
    // the saved level the state needs (0 for the tutorial, 1 otherwise). False,
    // with the reason, when the state was not reached.
    static bool Enter(engine::World& world, const std::string& state, std::string& error);

    struct Result {
        std::vector<engine::LayoutProbe::Element> elements;
        std::vector<std::string> faults;
    };
    // Reads the world's interface as it stands and checks it against the limits.
    static Result Check(engine::World& world, const engine::LayoutProbe::Limits& limits = {});
};
