#pragma once
#include <emscripten/html5.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/web/WebAudioOutput.h"

namespace platform {

// The browser page: a WebGL 2 context on the page's canvas, its touch and mouse
// events fed into the engine's input. As on the desktop the first finger is the
// primary pointer and a mouse stands in for it; the canvas keeps the size the
// page lays out times the device's pixel ratio. A hidden page stands still.
class WebPlatform : public engine::Platform {
public:
    struct Settings {
        std::string canvas = "#canvas";  // CSS selector of the page's canvas
        // Multisampled edges; unset: where the browser draws with a GPU, not where
        // it rasterises on the CPU (the renderer rule the desktop follows).
        std::optional<bool> antialias;
    };

    WebPlatform() = default;
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Makes the WebGL 2 context current and listens to the page; on failure returns
    // false and leaves a one-line explanation in Error().
    bool Open(const Settings& settings);
    const std::string& Error() const { return _error; }
    // The browser's languages, most wanted first ("de-AT", "en").
    static std::vector<std::string> PreferredLanguages();
    // Whether the browser asks pages for less motion.
    static bool ReducesMotion();
    // The driver the context draws with (GL_RENDERER, unmasked) and whether its
    // canvas is multisampled.
    const std::string& Renderer() const { return _renderer; }
    bool Antialiased() const { return _antialiased; }

    bool IsMobile() const override { return _touchSeen; }
    bool PumpEvents(engine::Input& input) override;
    glm::ivec2 DrawableSize() const override { return _size; }
    bool IsMinimized() const override { return _standStill; }
    bool HasFocus() const override { return _focused; }
    // The browser shows the frame when the animation-frame callback returns.
    void Present() override {}
    // Animation frames always follow the display's refresh.
    bool SetVSync(int /*vSyncCount*/) override { return true; }
    double Seconds() const override;
    // A page has one thread and its clock starts at navigation.
    double ThreadSeconds() const override { return Seconds(); }
    double SecondsSinceLaunch() const override { return Seconds(); }
    engine::AudioOutput* AudioDevice() override { return &_audio; }
    bool ContextLost() const { return _contextLost; }
    // Called on every event of the page (touch, mouse, resize, visibility, focus,
    // the context's loss and return): a loop that rests wakes up.
    void SetWake(std::function<void()> wake) { _wake = std::move(wake); }
    // Drawable pixels (bottom-left origin) to the canvas's CSS pixels (top-left).
    glm::vec2 ScreenToCss(glm::vec2 screen) const;

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL OnContext(int type, const void* reserved, void* self);

    // CSS pixels of the canvas (top-left origin) to drawable pixels (bottom-left).
    glm::vec2 ToScreen(double cssX, double cssY) const;
    bool CreateContext(bool antialias);
    void FitCanvas();
    void Press(glm::vec2 p);
    void Move(glm::vec2 p);
    void Release(glm::vec2 p);

    std::string _canvas;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    engine::Input* _input = nullptr;  // the input events go to, once the first frame pumped
    glm::ivec2 _size{0};
    glm::vec2 _cssSize{1.0f}, _cssOrigin{0.0f};
    bool _layoutChanged = true;
    bool _hidden = false;
    bool _backFromHidden = false;
    bool _standStill = false;
    bool _focused = true;
    bool _contextLost = false;
    bool _touchSeen = false;
    bool _mouseDown = false;
    bool _hasPrimaryFinger = false;
    long _primaryFinger = 0;
    std::set<long> _fingers;
    double _lastTouchSeconds = -1.0;
    glm::vec2 _lastPointer{0.0f};
    std::string _error;
    std::string _renderer;
    std::function<void()> _wake;
    bool _antialiased = false;
    WebAudioOutput _audio;
};

}  // namespace platform
