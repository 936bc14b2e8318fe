/*
 * Reads the current world's clock afresh on each call and keeps no copy, so callers need a current
 * world; only SetTimeScale writes to it.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

// Within a fixed step this returns the fixed step length, so component code can use one call in
// both places.
float Time::DeltaTime() {
    return World::Current().clock.inFixedStep ? World::Current().clock.fixedDeltaTime
                                              : World::Current().clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return World::Current().clock.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return World::Current().clock.fixedDeltaTime;
}
double Time::GameTime() {
    return World::Current().clock.time;
}
double Time::UnscaledTime() {
    return World::Current().clock.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return World::Current().clock.unscaledTime;
}
std::int64_t Time::FrameCount() {
    return World::Current().clock.frameCount;
}
float Time::TimeScale() {
    return World::Current().clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Current().clock.timeScale = scale < 0.0f ? 0.0f : scale;
}

}  // namespace engine
