#pragma once

namespace engine {

// Runs the timed routines of components.
class RoutineRunner {
public:
    void ResumeFixedStep();
    void Resume();
};

}  // namespace engine
