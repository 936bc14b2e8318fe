#pragma once
// The windowed front end that main() calls: open the window, run the world's
// frames, draw them, and optionally script taps and save the last frame.
// Nothing here exposes SDL or OpenGL.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace render {

struct WindowOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
    int frames = -1;  // -1 = until the player closes the window
    std::string screenshotPath;
    // Scripted taps: screen point (pixels, origin top-left as a person reads a
    // screenshot) pressed at the given frame and released at the next.
    std::vector<std::pair<glm::vec2, int>> taps;
    // Frame time handed to the world: 0 = the measured real frame time (clamped);
    // a positive value makes scripted runs reproducible.
    float fixedDeltaTime = 0.0f;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Called before each frame with its index (scripted runs: resize the window, ...).
    std::function<void(engine::World&, int frame)> beforeFrame;
    std::string title = "Krovela";
};

// Exit statuses of RunWindowed.
constexpr int EXIT_OK = 0;
constexpr int EXIT_SCREENSHOT_FAILED = 1;
constexpr int EXIT_NO_WINDOW = 2;  // no display, no OpenGL 3.3, no font

// Opens the window, installs the drawer, the platform and the device haptics on
// the world, runs world.Frame(dt) per frame until the window closes or the frame
// count is reached, writes the screenshot after the last frame and returns the
// exit status. Errors are reported as one line on standard error.
int RunWindowed(engine::World& world, const WindowOptions& options);

// True when OpenGL here will likely be drawn by the CPU (no GPU device, or Mesa
// asked for software); such a window is made without multisampling.
bool SoftwareGlLikely();

// "x,y@frame;x,y@frame" (spaces allowed). Returns nullopt and an explanation for
// anything else; an empty text is an empty list.
std::optional<std::vector<std::pair<glm::vec2, int>>> ParseTaps(const std::string& text, std::string& error);
// "WxH" with both sides from 1 to 16384.
std::optional<glm::ivec2> ParseSize(const std::string& text, std::string& error);

}  // namespace render
