#pragma once
// Running the game's window under a virtual display and reading back its pictures,
// for the window tests.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace windowrun {

inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// How to put a window on a screen here: under xvfb-run, or on the display we have;
// empty when neither exists. Tests run side by side (ctest -j): each process starts
// its search for a free display number elsewhere, so that two servers rarely race.
inline std::string DisplayPrefix(int firstDisplay = 100) {
    if (OnPath("xvfb-run"))
        return "xvfb-run -a -n " + std::to_string(firstDisplay + ::getpid() % 3000) +
               " -s '-screen 0 1080x1920x24' env LIBGL_ALWAYS_SOFTWARE=1 ";
    if (std::getenv("DISPLAY")) return "env LIBGL_ALWAYS_SOFTWARE=1 ";
    return "";
}

// A window test's fixture: a display to run the game on (the test is skipped
// without one) and a data folder of the test's own, removed afterwards.
class WindowFixture : public ::testing::Test {
protected:
    WindowFixture(int firstDisplay, std::string folder)
        : _firstDisplay(firstDisplay), _folder(std::move(folder)) {}
    void SetUp() override {
        _prefix = DisplayPrefix(_firstDisplay);
        if (_prefix.empty()) GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
        _dir = std::filesystem::temp_directory_path() / (_folder + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override {
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }
    std::string _prefix;
    std::filesystem::path _dir;

private:
    int _firstDisplay;
    std::string _folder;
};

struct RunResult {
    int status = -1;
    std::string output;
};

inline RunResult ShellOnce(const std::string& command) {
    namespace fs = std::filesystem;
    fs::path log = fs::temp_directory_path() / ("krovela-window-" + std::to_string(::getpid()) + ".log");
    int raw = std::system((command + " >" + log.string() + " 2>&1").c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    fs::remove(log);
    return r;
}

// A virtual display that lost the race for its number is tried again, not reported
// as the game's fault.
inline RunResult Shell(const std::string& command) {
    RunResult r;
    for (int attempt = 0; attempt < 4; ++attempt) {
        r = ShellOnce(command);
        if (r.output.find("Xvfb failed to start") == std::string::npos &&
            r.output.find("xvfb-run: error") == std::string::npos)
            break;
    }
    return r;
}

// A PNG read back as RGBA, addressed with the top-left origin a person reads it with.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::ivec3 At(int x, int y) const {
        const unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels in a box that satisfy a test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
};

inline Png Load(const std::filesystem::path& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.rgba.assign(data, data + size_t(png.width) * size_t(png.height) * 4);
        stbi_image_free(data);
    }
    return png;
}

inline bool Bluish(glm::ivec3 c) {
    return c.b > c.r + 50 && c.b > c.g + 10;
}

}  // namespace windowrun
