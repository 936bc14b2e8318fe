#pragma once
// What a windowed run is asked to do, from the command line or a test, and the
// parsers of its command-line spellings. Nothing here depends on a platform.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace app {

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
    std::string fontPath = KROVELA_FONT_FILE;
    // Called before each frame with its index (scripted runs: resize the window, ...).
    std::function<void(engine::World&, int frame)> beforeFrame;
    std::string title = "Krovela";
};

// Exit statuses of a windowed run.
constexpr int EXIT_OK = 0;
constexpr int EXIT_SCREENSHOT_FAILED = 1;
constexpr int EXIT_NO_WINDOW = 2;  // no display, no OpenGL 3.3, no font

// "x,y@frame;x,y@frame" (spaces allowed). Returns nullopt and an explanation for
// anything else; an empty text is an empty list.
std::optional<std::vector<std::pair<glm::vec2, int>>> ParseTaps(const std::string& text, std::string& error);
// "WxH" with both sides from 1 to 16384.
std::optional<glm::ivec2> ParseSize(const std::string& text, std::string& error);

}  // namespace app
