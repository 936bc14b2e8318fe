#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/web/PageMessage.h"
#include "render/Gl.h"
#include "render/RenderSettings.h"

namespace platform {

namespace {

// The browser's languages, most wanted first, one a line.
EM_JS(char*, BrowserLanguages, (), {
    var list =
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(list.join("\n"));
});

// Whether the browser asks pages for less motion.
EM_JS(int, BrowserReducesMotion, (),
      { return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });

std::vector<std::string> JoinedLines(char* joined) {
    std::vector<std::string> out;
    std::string line;
    for (const char* c = joined; *c; ++c) {
        if (*c == '\n') {
            if (!line.empty()) out.push_back(line);
            line.clear();
        } else {
            line += *c;
        }
    }
    if (!line.empty()) out.push_back(line);
    std::free(joined);
    return out;
}

// A browser may follow a touch with a copy of it as mouse events; a mouse press
// this soon after a touch is that copy, not a second tap.
constexpr double TOUCH_MOUSE_GUARD_SECONDS = 0.8;

EM_JS(void, CanvasOrigin, (const char* selector, double* left, double* top), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
});

// A canvas keeps the first context made on it: a context with other attributes
// needs a fresh element in its place (same id, class and style).
EM_JS(void, ReplaceCanvas, (const char* selector), {
    var old = document.querySelector(UTF8ToString(selector));
    if (!old || !old.parentNode) return;
    var fresh = old.cloneNode(false);
    old.parentNode.replaceChild(fresh, old);
    if (Module.canvas) Module.canvas = fresh;
});

}  // namespace

WebPlatform::~WebPlatform() {
    emscripten_html5_remove_all_event_listeners();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

bool WebPlatform::CreateContext(bool antialias) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = antialias ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    _context = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    if (_context <= 0) {
        _error =
            "this browser cannot draw the game: it has no WebGL 2 (turn on hardware acceleration, or "
            "try another browser)";
        return false;
    }
    if (emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        _error = "the browser's WebGL 2 context cannot be used";
        return false;
    }
    _antialiased = antialias;
    // The driver's name, for choosing what the frame costs (a browser may refuse it).
    emscripten_webgl_enable_extension(_context, "WEBGL_debug_renderer_info");
    _renderer = render::RendererName();
    return true;
}

bool WebPlatform::Open(const Settings& settings) {
    _canvas = settings.canvas;
    // Which driver draws is known only once a context exists: the first is made
    // without multisampling, which a CPU rasteriser pays for on every pixel (a
    // third of the frame). A GPU's browser gets its multisampled canvas in its place.
    if (!CreateContext(settings.antialias.value_or(false))) return false;
    if (!settings.antialias && !render::IsSoftwareRenderer(_renderer)) {
        emscripten_webgl_destroy_context(_context);
        _context = 0;
        ReplaceCanvas(_canvas.c_str());
        if (!CreateContext(true)) return false;
    }
    const char* canvas = _canvas.c_str();
    // Touch and mouse start on the canvas; a mouse drag may leave it and still ends.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, OnContext);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, OnContext);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        _hidden = visibility.hidden;
    FitCanvas();
    return true;
}

std::vector<std::string> WebPlatform::PreferredLanguages() {
    return JoinedLines(BrowserLanguages());
}

bool WebPlatform::ReducesMotion() {
    return BrowserReducesMotion() != 0;
}

double WebPlatform::Seconds() const {
    return emscripten_get_now() / 1000.0;
}

void WebPlatform::FitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    double left = 0.0, top = 0.0;
    CanvasOrigin(_canvas.c_str(), &left, &top);
    _cssOrigin = {float(left), float(top)};
    _cssSize = {float(std::max(cssWidth, 1.0)), float(std::max(cssHeight, 1.0))};
    // Drawn at the device's own pixels, so that text stays sharp on a phone,
    // unless the driver draws on the CPU: there the canvas's pixels are the frame's cost.
    std::string ignored;  // the renderer says what it cannot use
    render::RenderSettings cost = render::RenderSettings::FromEnvironment(ignored);
    cost.softwareRasteriser = render::IsSoftwareRenderer(_renderer);
    const glm::ivec2 size =
        render::ChooseCanvasSize({std::max(cssWidth, 1.0), std::max(cssHeight, 1.0)},
                                 std::max(emscripten_get_device_pixel_ratio(), 0.5), cost);
    if (size != _size) emscripten_set_canvas_element_size(_canvas.c_str(), size.x, size.y);
    _size = size;
    _layoutChanged = false;
}

glm::vec2 WebPlatform::ToScreen(double cssX, double cssY) const {
    const float x = float(cssX) / _cssSize.x * float(_size.x);
    const float y = float(cssY) / _cssSize.y * float(_size.y);
    return {x, float(_size.y) - y};
}

glm::vec2 WebPlatform::ScreenToCss(glm::vec2 screen) const {
    if (_size.x <= 0 || _size.y <= 0) return screen;
    return {screen.x / float(_size.x) * _cssSize.x,
            (float(_size.y) - screen.y) / float(_size.y) * _cssSize.y};
}

void WebPlatform::Press(glm::vec2 p) {
    _lastPointer = p;
    if (_input) _input->PressPointer(p);
}

void WebPlatform::Move(glm::vec2 p) {
    _lastPointer = p;
    if (_input) _input->MovePointer(p);
}

void WebPlatform::Release(glm::vec2 p) {
    _lastPointer = p;
    _mouseDown = false;
    _hasPrimaryFinger = false;
    if (_input) _input->ReleasePointer(p);
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (platform._wake) platform._wake();
    platform._touchSeen = true;
    platform._lastTouchSeconds = platform.Seconds();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const glm::vec2 p = platform.ToScreen(double(touch.targetX), double(touch.targetY));
        const bool primary = platform._hasPrimaryFinger && touch.identifier == platform._primaryFinger;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                platform._fingers.insert(touch.identifier);
                if (!platform._hasPrimaryFinger && !platform._mouseDown) {
                    platform._hasPrimaryFinger = true;
                    platform._primaryFinger = touch.identifier;
                    platform.Press(p);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (primary) platform.Move(p);
                break;
            default:  // end or cancel
                platform._fingers.erase(touch.identifier);
                if (primary) platform.Release(p);
                break;
        }
    }
    if (platform._input) platform._input->SetTouchCount(int(platform._fingers.size()));
    // Handled: the page neither scrolls nor makes mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (platform._wake) platform._wake();
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const glm::vec2 p = platform.ToScreen(double(event->clientX) - platform._cssOrigin.x,
                                          double(event->clientY) - platform._cssOrigin.y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (platform._hasPrimaryFinger || platform._mouseDown) break;
            if (platform._lastTouchSeconds >= 0.0 &&
                platform.Seconds() - platform._lastTouchSeconds < TOUCH_MOUSE_GUARD_SECONDS)
                break;
            platform._mouseDown = true;
            platform.Press(p);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (platform._mouseDown) platform.Release(p);
            break;
        default:
            if (!platform._hasPrimaryFinger) platform.Move(p);
            break;
    }
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnResize(int, const EmscriptenUiEvent*, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform._layoutChanged = true;
    if (platform._wake) platform._wake();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (platform._wake) platform._wake();
    if (event->hidden) {
        platform._hidden = true;
        // A press that loses its page would otherwise stay held forever.
        if (platform._mouseDown || platform._hasPrimaryFinger) platform.Release(platform._lastPointer);
    } else if (platform._hidden) {
        platform._hidden = false;
        platform._backFromHidden = true;
    }
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (platform._wake) platform._wake();
    platform._focused = type == EMSCRIPTEN_EVENT_FOCUS;
    if (!platform._focused && (platform._mouseDown || platform._hasPrimaryFinger))
        platform.Release(platform._lastPointer);
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnContext(int type, const void*, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (platform._wake) platform._wake();
    platform._contextLost = type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST;
    if (platform._contextLost)
        ShowPageMessage(
            "The browser took the game's graphics away. Reload the page to play on; your "
            "progress is kept.");
    return EM_TRUE;
}

bool WebPlatform::PumpEvents(engine::Input& input) {
    if (!_input) {
        _input = &input;
        input.SetTouchCount(int(_fingers.size()));
    }
    // The frame that follows a return from hidden stands still as well, so that the
    // time away is not game time.
    _standStill = _hidden || _backFromHidden;
    _backFromHidden = false;
    if (_layoutChanged) FitCanvas();
    input.SetScreenSize(glm::vec2(_size));
    // The interface's limits (a finger's 48 px, upright or not) are in CSS pixels.
    input.SetPixelsPerPoint(float(_size.x) / _cssSize.x);
    return true;
}

}  // namespace platform
