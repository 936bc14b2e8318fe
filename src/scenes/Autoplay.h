#pragma once
#include <ostream>
#include <vector>

namespace engine {
class World;
}

// Lets the bot play battles in a row, headless, as fast as the machine allows at 60
// frames per game second. Each battle is settled by the game itself (money, level,
// trophy, analytics); then the battle scene is reloaded as the result panel's restart
// button does. Prints one line per battle.
class Autoplay {
public:
    struct Result {
        int levelIndex = 0;
        int stagesCleared = 0;
        int stageCount = 0;
        bool victory = false;
        bool finished = false;  // false: the battle did not end within the time limit
        int turns = 0;
        int moneyPaid = 0;
        double gameSeconds = 0.0;
        long long frames = 0;
        // Real seconds from each accepted tap until the next tap was accepted; the bot
        // taps as soon as the battle takes a tap, so these are the player's waits.
        std::vector<double> waits;
    };

    // Plays one battle in the loaded battle scene.
    static Result PlayOne(engine::World& world, double maxGameSeconds = 900.0);
    // Plays `battles` battles from the saved progress; returns the process exit status.
    static int Run(engine::World& world, int battles, std::ostream& out);

    static constexpr float FRAME_TIME = 1.0f / 60.0f;
};
