#pragma once
// The desktop's windowed front end that main() calls: open the window, run the
// world's frames through WindowedRun, and pace them. Nothing here exposes SDL or
// OpenGL.
#include <functional>
#include <string>
#include <vector>

#include "app/WindowOptions.h"

namespace engine {
class World;
}

namespace app {

// Builds the world (its content, its scenes, its first scene): returns EXIT_OK,
// or the status to exit with once it has said what went wrong in one line. It
// must touch neither the window, nor GL, nor SDL.
using WorldBuilder = std::function<int()>;

// Opens the window, installs the drawer, the platform and the device haptics on
// the world, runs one WindowedRun frame after another until the window closes or
// the frame count is reached, writes the screenshot after the last frame and
// returns the exit status. Errors are reported as one line on standard error.
//
// With build, the world is built on a thread of its own while the window and its
// GL context are made and the renderer is set up (the GL driver's loading is most
// of a start): it starts once SDL's video has started, which changes the locale
// and the environment while it runs, and the run waits for it before its first
// step on the world. Whatever happens to the window, the build is waited for
// (run here if the video never started) and its fault, if any, is the one said:
// the window closes again and its status is returned.
int RunWindowed(engine::World& world, const WindowOptions& options, const WorldBuilder& build = {});

// Settles how this process allocates before a windowed run starts any thread
// (the game's own helpers included): with a software GL driver's thread per
// core, malloc keeps to one arena unless MALLOC_ARENA_MAX chooses. RunWindowed
// calls it too; calling it again does nothing more.
void PrepareWindowedProcess();

// The languages the desktop's user prefers, most wanted first ("de-AT", "en").
// Safe before the window opens.
std::vector<std::string> PreferredLanguages();

// True when OpenGL here will likely be drawn by the CPU (no GPU device, or Mesa
// asked for software); such a window is made without multisampling.
bool SoftwareGlLikely();

}  // namespace app
