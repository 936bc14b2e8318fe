#pragma once

namespace engine {
class World;
}

// Plain stand-ins for the world map and the squad editor: a screen with the buttons
// that lead on, so that every scene change of the battle has somewhere to go until
// the full scenes exist.
class MenuScenes {
public:
    static void BuildMap(engine::World& world);
    static void BuildSquadEditor(engine::World& world);
};
