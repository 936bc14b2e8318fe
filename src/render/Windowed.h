#pragma once
// The desktop's windowed front end that main() calls: open the window, run the
// world's frames through WindowedRun, and pace them. Nothing here exposes SDL or
// OpenGL.
#include "render/WindowOptions.h"

namespace engine {
class World;
}

namespace render {

// Opens the window, installs the drawer, the platform and the device haptics on
// the world, runs one WindowedRun frame after another until the window closes or
// the frame count is reached, writes the screenshot after the last frame and
// returns the exit status. Errors are reported as one line on standard error.
int RunWindowed(engine::World& world, const WindowOptions& options);

// Settles how this process allocates before a windowed run starts any thread
// (the game's own helpers included): with a software GL driver's thread per
// core, malloc keeps to one arena unless MALLOC_ARENA_MAX chooses. RunWindowed
// calls it too; calling it again does nothing more.
void PrepareWindowedProcess();

// True when OpenGL here will likely be drawn by the CPU (no GPU device, or Mesa
// asked for software); such a window is made without multisampling.
bool SoftwareGlLikely();

}  // namespace render
