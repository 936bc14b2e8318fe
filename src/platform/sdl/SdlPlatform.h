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
        bool hidden = false;      // opened out of sight, until Show
    };

    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The languages the desktop's user prefers, most wanted first ("de-AT", "en").
    static std::vector<std::string> PreferredLanguages();

    // Opening takes two steps: StartVideo starts SDL's video (Open does it if
    // it was not called), Open makes the window and its context. On failure
    // each returns false and leaves a one-line explanation in Error().
    bool StartVideo();
    bool Open(const Settings& settings);
    // Closes the window and its context, so that Open can make them again with
    // other settings once the renderer it got is known; the video stays started.
    void Close();
    // Shows a window opened hidden.
    void Show();
    const std::string& Error() const { return _error; }

    bool PumpEvents(engine::Input& input) override;
    // Waits until an event arrives or the time is up (the event stays queued for PumpEvents).
    void WaitForEvent(double seconds);
    glm::ivec2 DrawableSize() const override;
    bool IsMinimized() const override { return _minimized; }
    bool TakeExposed() override { return std::exchange(_exposed, false); }
    bool HasFocus() const override { return _focused; }
    void Present() override;
    bool SetVSync(int vSyncCount) override;
    double Seconds() const override;
    double ThreadSeconds() const override;
    double SecondsSinceLaunch() const override;
    double RefreshRate() const override { return _refreshRate; }
    void SetWindowSize(glm::ivec2 size) override;
    // SDL's audio starts at the first call, not with the window: finding a
    // device (each driver tried in turn) would delay the window's first picture.
    engine::AudioOutput* AudioDevice() override;
    std::string AudioError() const override { return _audioError; }

    SDL_Window* Window() const { return _window; }

private:
    glm::vec2 WindowToScreen(float x, float y) const;
    void ReleasePrimary(engine::Input& input, glm::vec2 position);
    void ReadRefreshRate();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _sdlStarted = false;
    double _refreshRate = 0.0;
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
