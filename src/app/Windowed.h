#pragma once
// The desktop's windowed front end that main() calls: open the window, run the
// world's frames through WindowedRun, and pace them. Nothing here exposes SDL or
// OpenGL.
#include <string>
#include <vector>

#include "app/WindowOptions.h"

namespace engine {
class World;
}

namespace app {

// Opens the window, installs the drawer, the platform and the device haptics on
// the world (built already, its first scene loaded), runs one WindowedRun frame
// after another, paced by the display (FramePacer), until the window closes or
// the frame count is reached, writes the screenshot after the last frame and
// returns the exit status. Errors are reported as one line on standard error.
int RunWindowed(engine::World& world, const WindowOptions& options);

// The languages the desktop's user prefers, most wanted first ("de-AT", "en").
std::vector<std::string> PreferredLanguages();

}  // namespace app
