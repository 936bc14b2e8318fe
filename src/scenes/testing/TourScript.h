#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

// A scripted tour of the game for smoke tests, run headless at 60 frames per game
// second. One step per line; '#' starts a comment:
//   wait S             run S game seconds
//   frames N           run N frames
//   joystick X Y       hold the on-screen joystick at (X, Y), each in -1..1
//   joystick off       let go of it
//   tap X Y            tap the screen at (X, Y) pixels, origin top-left as a screenshot reads
//   tapon NAME         tap the first active object called NAME (interface or scene object)
//   bot                let the battle bot take one tap if a turn can start
//   buy                in the squad editor, tap through buying the cheapest affordable
//                      upgrade until none is left
//   until-scene NAME S run until scene NAME is loaded, at most S game seconds
//   expect-scene NAME  stop with a failure unless scene NAME is loaded
class TourScript {
public:
    struct Step {
        std::string command;
        std::vector<std::string> args;
        int line = 0;
    };

    // Nullopt and a message naming the line for anything it does not understand.
    static std::optional<std::vector<Step>> Parse(const std::string& text, std::string& error);
    // Runs the steps on a world whose first scene is loaded; 0 when every step held.
    static int Run(engine::World& world, const std::vector<Step>& steps, std::ostream& out);
};
