#pragma once

namespace engine {

// Runs every live tween once per frame.
class TweenManager {
public:
    void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
