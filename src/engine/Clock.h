#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

// The world's time keeping. Game time is scaled by timeScale; real time is the
// unscaled sum of frame times handed to the frame function, so that headless runs
// with a fixed frame time are reproducible.
struct Clock {
    double time = 0.0;          // game seconds since start (scaled)
    double unscaledTime = 0.0;  // real seconds since start
    float deltaTime = 0.0f;     // game seconds of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0.0;  // game time of the last fixed step
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // Real seconds until a wait on game time (scaled) or real time ends; never
    // for game time that stands still.
    double RealSecondsUntil(double gameTime) const {
        return timeScale > 0.0f ? (gameTime - time) / double(timeScale) : INFINITY;
    }
};

}  // namespace engine
