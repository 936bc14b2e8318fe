#pragma once

namespace engine {
class World;
}

// A plain stand-in for the world map: a screen with the buttons that lead on, so
// that every scene change of the battle has somewhere to go until the map exists.
class MenuScenes {
public:
    static void BuildMap(engine::World& world);
};
