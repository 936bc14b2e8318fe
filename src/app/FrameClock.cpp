/*
 * Turns clock readings into the seconds the world plays: Hidden and Resting only raise flags,
 * which Begin and then Advance clear in the next frame.
 */
#include "app/FrameClock.h"

#include <algorithm>

#include "engine/World.h"

namespace app {

void FrameClock::Begin(double frameStart) {
    if (!_resumeClock) return;
    _last = frameStart;
    _resumeClock = false;
}

float FrameClock::Advance(engine::World& world, double now, float fixedDeltaTime) {
    if (_resting) {
        // Nothing was wanted while away: the world's clocks move on without frames.
        _resting = false;
        // Two seconds away with no fixed time rest the world 2 - 1/60 s and leave dt at 1/60.
        if (now - _last > FRAME_AFTER_REST_SECONDS) {
            world.Rest(now - _last - FRAME_AFTER_REST_SECONDS);
            _last = now - FRAME_AFTER_REST_SECONDS;
        }
    }
    const float dt =
        fixedDeltaTime > 0.0f ? fixedDeltaTime : std::clamp(float(now - _last), 0.0f, MAX_FRAME_SECONDS);
    _last = now;
    return dt;
}

}  // namespace app
