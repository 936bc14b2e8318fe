#include "platform/web/AnimationFrames.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <utility>

namespace platform::AnimationFrames {

namespace {

Frame g_frame;
bool g_resting = false;
long g_wakeTimer = 0;

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    const double rest = g_frame(nowMs);
    if (rest == 0.0) return EM_TRUE;
    if (rest < 0.0) return EM_FALSE;
    g_resting = true;
    if (std::isfinite(rest))
        g_wakeTimer = emscripten_set_timeout([](void*) { Wake(); }, rest * 1000.0, nullptr);
    return EM_FALSE;
}

}  // namespace

void Run(Frame frame) {
    g_frame = std::move(frame);
    // Waiting for the next animation frame would leave the page idle for up to a
    // display refresh before the first frame's work even starts.
    if (OnAnimationFrame(emscripten_performance_now(), nullptr))
        emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

void Wake() {
    if (!g_resting) return;
    g_resting = false;
    if (g_wakeTimer) emscripten_clear_timeout(g_wakeTimer);
    g_wakeTimer = 0;
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

}  // namespace platform::AnimationFrames
