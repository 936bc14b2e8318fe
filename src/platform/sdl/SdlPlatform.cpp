#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include "engine/Input.h"

namespace platform {

namespace {

bool TryContext(SDL_Window*& window, SDL_GLContext& context, const SdlPlatform::Settings& s, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = s.width, height = s.height;
    if (s.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size from the start, so that a display without a
        // window manager (a virtual one) shows the whole picture too.
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            width = mode.w;
            height = mode.h;
        }
    }
    window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

#ifdef __linux__
// Sets an environment variable for as long as it lives, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Maps Mesa's GLX library and its software rasteriser (with the LLVM it links)
// the way GLVND and Mesa's loader open them, so that the window's first GLX call
// finds them in memory: ~35 ms of the start, spent while SDL starts its video.
// The later openings only count a reference; the handles stay open, as GL keeps
// both until the process ends. driversPath is LIBGL_DRIVERS_PATH: where it is set
// Mesa looks only in the folders it lists, else in the dri folder beside its GLX
// library. Returns true once the rasteriser is loaded.
bool LoadSoftwareRasteriser(const std::optional<std::string>& driversPath) {
    void* vendor = dlopen("libGLX_mesa.so.0", RTLD_LAZY);
    if (!vendor) return false;
    std::vector<std::string> folders;
    if (driversPath) {
        for (size_t start = 0; start <= driversPath->size();) {
            const size_t end = std::min(driversPath->find(':', start), driversPath->size());
            if (end > start) folders.push_back(driversPath->substr(start, end - start));
            start = end + 1;
        }
    } else if (char origin[PATH_MAX]; dlinfo(vendor, RTLD_DI_ORIGIN, origin) == 0) {
        folders.push_back(std::string(origin) + "/dri");
    }
    for (const std::string& folder : folders)
        if (dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
    return false;
}
#endif

}  // namespace

std::vector<std::string> SdlPlatform::PreferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    SDL_free(locales);
    return out;
}

bool SdlPlatform::LikelySoftwareGl() {
#ifdef __linux__
    if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE"); v && *v && std::string(v) != "0") return true;
    if (const char* v = std::getenv("GALLIUM_DRIVER")) {
        const std::string driver = v;
        if (driver == "llvmpipe" || driver == "softpipe" || driver == "swrast") return true;
    }
    // Without a render node there is no GPU for Mesa to use.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

SdlPlatform::~SdlPlatform() {
    _audio.Stop();
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (_eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlPlatform::StartVideo(bool loadGlDriverAhead) {
    // Once only: a second call says what the first said.
    if (_videoTried) return _videoReady;
    _videoTried = true;
    // Touch input stays touch input: the game reads the first touch itself, and a
    // duplicated mouse press would count every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const std::string noDisplay = "; run with --headless, or under a virtual display: xvfb-run -a krovela";
    const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosenDriver != nullptr;
#ifdef __linux__
    const bool x11 = std::getenv("DISPLAY") != nullptr, wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!driverChosen && !x11 && !wayland) {
        _error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)" + noDisplay;
        return false;
    }
    if (!driverChosen && x11 && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The driver is worth loading ahead only where SDL will ask GLVND for Mesa's.
    const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
    const bool mesaGlx = (driverChosen ? std::string(chosenDriver) == "x11" : x11 && !wayland) &&
                         !std::getenv("SDL_VIDEO_X11_FORCE_EGL") &&
                         (!vendor || std::string(vendor) == "mesa");
    std::optional<std::string> driversPath;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH")) driversPath = path;
#endif
#ifdef __linux__
    // Mesa can run the GL calls on a thread of its own: a frame's commands are
    // queued in well under a millisecond, and a driver that draws on the CPU
    // does its vertex work beside the game rather than inside its frame. A
    // setting the player made (mesa_glthread=false) wins.
    setenv("mesa_glthread", "true", 0);
#endif
    bool videoStarted = false;
    {
#ifdef __linux__
        // The game reads no typed text, yet SDL opens the display's input method in
        // the player's locale, and Xlib then parses that locale's whole compose
        // table (~6 ms before the window, ~0.6 MB kept). In the C locale there is
        // none. SDL puts the process's locale back itself; the variable goes back
        // when this block ends, after the driver's loader below has finished. The
        // world's build and the glyph and sound helpers start once this has
        // returned.
        const ScopedVariable plainLocale("LC_ALL", "C");
#endif
        // SDL starts D-Bus in its first subsystem, and D-Bus may fork there to
        // launch a session bus: the events start first, alone, before any thread.
        _eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        std::jthread driverLoader;  // declared after the variable: joined before it goes back
#ifdef __linux__
        if (loadGlDriverAhead && mesaGlx && _eventsStarted) {
            driverLoader = std::jthread([this, driversPath] {
                const auto started = std::chrono::steady_clock::now();
                if (LoadSoftwareRasteriser(driversPath))
                    _glDriverAheadSeconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            });
        }
#else
        (void)loadGlDriverAhead;
#endif
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!videoStarted) {
        _error = std::string("no display available (") + SDL_GetError() + ")" + noDisplay;
        return false;
    }
    _sdlStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        // A window nobody can see is no window: say so rather than play blind.
        _error = "no display available (only SDL's " + driver + " video driver answered)" + noDisplay;
        return false;
    }
    _videoReady = true;
    return true;
}

bool SdlPlatform::Open(const Settings& settings) {
    if (!StartVideo()) return false;
    const int samples = settings.multisamples;
    if (!(samples > 0 && TryContext(_window, _context, settings, samples)) &&
        !TryContext(_window, _context, settings, 0)) {
        _error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() +
                 "); this game needs OpenGL 3.3 or newer";
        return false;
    }
    Uint32 flags = SDL_GetWindowFlags(_window);
    _minimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
    return true;
}

engine::AudioOutput* SdlPlatform::AudioDevice() {
    if (!_audioTried && _sdlStarted) {
        _audioTried = true;
        // Sound is welcome but never required: without a device the game plays silently.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            _audioStarted = true;
        else
            _audioError = std::string("SDL's audio did not start (") + SDL_GetError() +
                          "; SDL_AUDIODRIVER chooses another driver)";
    }
    return _audioStarted ? &_audio : nullptr;
}

glm::ivec2 SdlPlatform::DrawableSize() const {
    if (!_window) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::vec2 SdlPlatform::WindowToScreen(float x, float y) const {
    // Mouse coordinates are window points, top-left origin; the game wants drawable
    // pixels with the origin at the bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    glm::ivec2 d = DrawableSize();
    float sx = ww > 0 ? float(d.x) / float(ww) : 1.0f;
    float sy = wh > 0 ? float(d.y) / float(wh) : 1.0f;
    return {x * sx, float(d.y) - y * sy};
}

void SdlPlatform::ReleasePrimary(engine::Input& input, glm::vec2 position) {
    input.ReleasePointer(position);
    _mouseDown = false;
    _hasPrimaryFinger = false;
}

bool SdlPlatform::PumpEvents(engine::Input& input) {
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        glm::ivec2 d = DrawableSize();
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        _minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        _minimized = false;
                        _exposed = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        _exposed = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _focused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _focused = false;
                        // A press that loses its window would otherwise stay held forever.
                        if (_mouseDown || _hasPrimaryFinger) ReleasePrimary(input, _lastPointer);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (_hasPrimaryFinger) break;
                _lastPointer = WindowToScreen(float(e.button.x), float(e.button.y));
                _mouseDown = true;
                input.PressPointer(_lastPointer);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (!_mouseDown) break;
                _lastPointer = WindowToScreen(float(e.button.x), float(e.button.y));
                ReleasePrimary(input, _lastPointer);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || _hasPrimaryFinger) break;
                _lastPointer = WindowToScreen(float(e.motion.x), float(e.motion.y));
                input.MovePointer(_lastPointer);
                break;
            case SDL_FINGERDOWN: {
                ++_touchCount;
                glm::vec2 p{e.tfinger.x * float(d.x), (1.0f - e.tfinger.y) * float(d.y)};
                if (!_hasPrimaryFinger && !_mouseDown) {
                    _hasPrimaryFinger = true;
                    _primaryFinger = e.tfinger.fingerId;
                    _lastPointer = p;
                    input.PressPointer(p);
                }
                break;
            }
            case SDL_FINGERMOTION:
                if (_hasPrimaryFinger && e.tfinger.fingerId == _primaryFinger) {
                    _lastPointer = {e.tfinger.x * float(d.x), (1.0f - e.tfinger.y) * float(d.y)};
                    input.MovePointer(_lastPointer);
                }
                break;
            case SDL_FINGERUP:
                if (_touchCount > 0) --_touchCount;
                if (_hasPrimaryFinger && e.tfinger.fingerId == _primaryFinger) {
                    _lastPointer = {e.tfinger.x * float(d.x), (1.0f - e.tfinger.y) * float(d.y)};
                    ReleasePrimary(input, _lastPointer);
                }
                break;
            default:
                break;
        }
    }
    input.SetTouchCount(_touchCount);
    glm::ivec2 d = DrawableSize();
    if (d.x > 0 && d.y > 0) input.SetScreenSize(glm::vec2(d));
    return keepRunning;
}

void SdlPlatform::Present() {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool SdlPlatform::SetVSync(int vSyncCount) {
    if (!_context) return false;
    return SDL_GL_SetSwapInterval(vSyncCount > 0 ? 1 : 0) == 0;
}

void SdlPlatform::SetWindowSize(glm::ivec2 size) {
    if (_window && size.x > 0 && size.y > 0) SDL_SetWindowSize(_window, size.x, size.y);
}

double SdlPlatform::Seconds() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace platform
