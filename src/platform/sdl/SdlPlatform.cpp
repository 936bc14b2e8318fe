/*
 * Gives the game its window, OpenGL context, sound device, input and clocks on top of SDL. Open
 * starts the video side through StartVideo and then creates window and context together;
 * AudioDevice yields nothing until that start has succeeded. PumpEvents drains SDL's queue, merges
 * the mouse and the first finger into a single pointer, and keeps the minimized, exposed and
 * focused flags current. Positions reach the input in drawable pixels counted from the bottom
 * left, whatever units SDL reports them in.
 */
#include "platform/sdl/SdlPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace platform {

namespace {

// Creates the window and its context as a pair. The attributes are set first because SDL picks the
// window's pixel format from them when it creates the window. On failure no window is left behind,
// so the caller can try again with other settings.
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
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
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

}  // namespace

// The list ends at an entry without a language and must be freed with SDL_free. A language "en"
// with country "US" becomes "en-US"; without a country it stays "en".
std::vector<std::string> SdlPlatform::PreferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    SDL_free(locales);
    return out;
}

// The audio device is closed explicitly because the member's own destructor runs only after this
// body, when the audio subsystem is already shut down. The context goes before its window, and
// video goes last.
SdlPlatform::~SdlPlatform() {
    _audio.Stop();
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::StartVideo() {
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
    // A driver named in the environment is the user's own choice, so the display checks below are
    // skipped for it, even when it is "offscreen" or "dummy".
    const bool driverChosen = chosenDriver != nullptr;
#ifdef __linux__
    const bool x11 = std::getenv("DISPLAY") != nullptr, wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!driverChosen && !x11 && !wayland) {
        _error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)" + noDisplay;
        return false;
    }
    // With only an X display present, SDL is told to use it directly instead of probing its other
    // drivers.
    if (!driverChosen && x11 && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("no display available (") + SDL_GetError() + ")" + noDisplay;
        return false;
    }
    // Set before the driver is checked, so that the destructor shuts SDL down even if that driver
    // is then refused.
    _sdlStarted = true;
    // The name can be null, from which a std::string must not be built.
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
    // Multisampling is tried first when asked for, and a failure falls back to a plain context.
    // With 0 samples requested only the plain attempt is made.
    if (!(samples > 0 && TryContext(_window, _context, settings, samples)) &&
        !TryContext(_window, _context, settings, 0)) {
        _error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() +
                 "); this game needs OpenGL 3.3 or newer";
        return false;
    }
    Uint32 flags = SDL_GetWindowFlags(_window);
    _minimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
    ReadRefreshRate();
    return true;
}

// Clearing both pointers makes a second call, or the destructor after it, do nothing here. SDL's
// video stays started, so Open can be called again.
void SdlPlatform::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

void SdlPlatform::Show() {
    if (_window) SDL_ShowWindow(_window);
}

void SdlPlatform::ReadRefreshRate() {
    SDL_DisplayMode mode;
    // 0 where the display does not say (some virtual ones).
    _refreshRate = _window && SDL_GetWindowDisplayMode(_window, &mode) == 0 ? double(mode.refresh_rate) : 0.0;
}

// Tries to start audio once and remembers the outcome. A call before video has started returns
// null without using up that one try.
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

// With a window of 800x600 points and a drawable of 1600x1200 pixels, the point (100, 50) becomes
// (200, 1100): scaled by 2, then flipped in y.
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

// Clears both holders at once, since mouse and finger never hold the pointer together: each press
// is refused while the other is down.
void SdlPlatform::ReleasePrimary(engine::Input& input, glm::vec2 position) {
    input.ReleasePointer(position);
    _mouseDown = false;
    _hasPrimaryFinger = false;
}

// Passing null leaves the event in the queue for PumpEvents. The clamp keeps the conversion to int
// in range, and waits under a millisecond return at once.
void SdlPlatform::WaitForEvent(double seconds) {
    const int ms = int(std::clamp(seconds * 1000.0, 0.0, double(std::numeric_limits<int>::max())));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

// Returns false once a quit event has been seen, but still empties the queue and updates the input
// first.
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
                    case SDL_WINDOWEVENT_MOVED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        // Another display may refresh at another rate.
                        ReadRefreshRate();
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
                // While a finger holds the pointer, the mouse may neither press nor move it.
                if (_hasPrimaryFinger) break;
                _lastPointer = WindowToScreen(float(e.button.x), float(e.button.y));
                _mouseDown = true;
                input.PressPointer(_lastPointer);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // A release counts only if its press was accepted and is still held; losing focus
                // may have ended it already.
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
                // Every finger is counted, though only the first one down drives the pointer.
                ++_touchCount;
                // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on
                // 1600x1200 pixels becomes (400, 900).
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
                // Guards against a lift whose touch was never counted, which would take the count
                // below zero.
                if (_touchCount > 0) --_touchCount;
                // When the primary finger lifts, others still down do not take over; the next new
                // touch does.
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
    // An empty drawable leaves the last known size in place, so the input never gets a zero
    // screen.
    if (d.x > 0 && d.y > 0) input.SetScreenSize(glm::vec2(d));
    // A high-density display draws more pixels than the window has points.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    if (ww > 0 && d.x > 0) input.SetPixelsPerPoint(float(d.x) / float(ww));
    return keepRunning;
}

void SdlPlatform::Present() {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool SdlPlatform::SetVSync(int vSyncCount) {
    if (!_context) return false;
    // Every vSyncCount-th refresh where the driver takes that interval; else no
    // sync at all, and the loop keeps the pace by sleeping.
    const int interval = std::clamp(vSyncCount, 0, 4);
    // True means that sync is really on: a count of 0 succeeds yet returns false, and a count of 6
    // is tried as 4.
    if (SDL_GL_SetSwapInterval(interval) == 0) return interval > 0;
    SDL_GL_SetSwapInterval(0);
    return false;
}

void SdlPlatform::SetWindowSize(glm::ivec2 size) {
    if (_window && size.x > 0 && size.y > 0) SDL_SetWindowSize(_window, size.x, size.y);
}

// Processor time used by the calling thread, so time spent sleeping or waiting is not included.
double SdlPlatform::ThreadSeconds() const {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Takes the process's start time from the time since boot; -1 means that it cannot be told.
double SdlPlatform::SecondsSinceLaunch() const {
#ifdef __linux__
    // From the kernel's record of the process's start (10 ms steps).
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain numbers.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // The first field after the name is number 3 in the kernel's numbering, and number 22 is the
    // start time in clock ticks since boot.
    for (int index = 3; fields >> field; ++index)
        if (index == 22) {
            startTicks = std::strtoull(field.c_str(), nullptr, 10);
            break;
        }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The boot clock also runs during suspend, as the kernel's start time does, so the two can be
    // subtracted.
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    // For example, 500.25 s since boot and a start at 50000 ticks of 100 per second give 0.25 s.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(startTicks) / double(ticksPerSecond);
#else
    return -1.0;
#endif
}

// The counter's zero point is arbitrary, so only differences between two readings have a meaning.
double SdlPlatform::Seconds() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace platform
