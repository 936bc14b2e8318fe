#pragma once
#include <cstdint>

namespace engine {

// Static access to the current world's clock, for components.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
