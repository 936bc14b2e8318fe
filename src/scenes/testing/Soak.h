#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Random play of the whole game, headless, from the map: drags on the map's
// joystick, taps on the battle field, on every button and dialog of every scene,
// during turns and between them. It watches that every battle ends (won, lost or
// left) and that no scene stops taking input: now and then a probe input must get
// its answer (a drag moves the car, a tap on a soldier starts a turn, the editor's
// leave button opens the map). An input is one pointer press, move or release.
class Soak {
public:
    struct Report {
        long long inputs = 0;
        long long frames = 0;
        int battles = 0;
        int battlesEnded = 0;  // won or lost
        int battlesLeft = 0;   // left through the leave dialog or the map
        int editorVisits = 0;
        int probes = 0;
        std::vector<std::string> faults;  // empty when all held
    };

    // Plays until `inputs` inputs were made. The world has the game's scenes
    // registered; the data folder is the caller's.
    static Report Run(engine::World& world, long long inputs, std::uint64_t seed);

    // A battle that has not ended after this many game seconds is a fault.
    static constexpr double MAX_BATTLE_SECONDS = 900.0;
    // A scene left alone by every exit for this many frames is a fault.
    static constexpr long long MAX_FRAMES_IN_SCENE = 60LL * 60 * 30;
};
