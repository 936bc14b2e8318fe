#pragma once

namespace engine {

// Physics queries: colliders, ray casts, triggers, character mover.
class Physics {
public:
    // One fixed step: trigger enter/exit events.
    void FixedStep(float dt);
};

}  // namespace engine
