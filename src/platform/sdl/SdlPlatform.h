#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace platform {

// The desktop window: an SDL2 window with an OpenGL 3.3 core context, its events
// fed into the engine's input. The first touch is the primary pointer; the mouse
// stands in for it on desktops. Touches are not turned into mouse events.
class SdlPlatform : public engine::Platform {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        std::string title = "Krovela";
        int multisamples = 4;     // anti-aliasing samples; 0 = none
        bool depthBuffer = true;  // false where the world is drawn off-screen and scaled up
    };

    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // True when OpenGL here will be drawn by the CPU (Mesa's software renderer:
    // no GPU device, or software asked for). Multisampling there costs a fifth
    // of the game's memory and much of its drawing time.
    static bool LikelySoftwareGl();
    // The languages the desktop's user prefers, most wanted first ("de-AT", "en"):
    // SDL's preferred locales, which may be asked before SDL starts.
    static std::vector<std::string> PreferredLanguages();

    // Opening takes two steps, so that other work can start in between.
    // StartVideo starts SDL's video. While it runs, SDL changes the process's
    // locale and this code its environment (both put back before it returns),
    // and D-Bus may fork to start a session bus (in SDL's events start, which
    // comes first): no thread of the game's should run meanwhile (parse numbers,
    // read the environment, hold a lock the child needs before its exec). The
    // one exception is made here: with loadGlDriverAhead, where Mesa's software
    // rasteriser will draw through GLX, a thread loads it beside the video start
    // (it only maps libraries) and is joined before this returns. From its
    // return on the locale and the environment stay as they are, and the game's
    // own work may run on other threads while Open makes the window and its
    // context (mostly the GL driver setting up: the longest step of the start).
    // On failure returns false and leaves a one-line explanation in Error().
    bool StartVideo(bool loadGlDriverAhead = false);
    // How long loading the GL driver beside the video start took, when it did.
    std::optional<double> GlDriverAheadSeconds() const { return _glDriverAheadSeconds; }
    // Opens the window and its context (starting the video first if StartVideo
    // was not called); on failure returns false and leaves a one-line
    // explanation in Error().
    bool Open(const Settings& settings);
    const std::string& Error() const { return _error; }

    bool PumpEvents(engine::Input& input) override;
    glm::ivec2 DrawableSize() const override;
    bool IsMinimized() const override { return _minimized; }
    bool TakeExposed() override { return std::exchange(_exposed, false); }
    bool HasFocus() const override { return _focused; }
    void Present() override;
    bool SetVSync(int vSyncCount) override;
    double Seconds() const override;
    void SetWindowSize(glm::ivec2 size) override;
    // SDL's audio starts at the first call, not with the window: finding a
    // device (each driver tried in turn) would delay the window's first picture.
    engine::AudioOutput* AudioDevice() override;
    std::string AudioError() const override { return _audioError; }

    SDL_Window* Window() const { return _window; }

private:
    glm::vec2 WindowToScreen(float x, float y) const;
    void ReleasePrimary(engine::Input& input, glm::vec2 position);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _sdlStarted = false, _eventsStarted = false;
    std::optional<double> _glDriverAheadSeconds;
    bool _videoTried = false, _videoReady = false;
    bool _audioTried = false, _audioStarted = false;
    std::string _audioError;
    bool _minimized = false;
    bool _exposed = false;
    bool _focused = true;
    bool _mouseDown = false;
    SDL_FingerID _primaryFinger = 0;
    bool _hasPrimaryFinger = false;
    int _touchCount = 0;
    glm::vec2 _lastPointer{0.0f};
    std::string _error;
    SdlAudioOutput _audio;
};

}  // namespace platform
