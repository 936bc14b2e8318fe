#include "engine/RoutineRunner.h"

namespace engine {

void RoutineRunner::ResumeFixedStep() {}
void RoutineRunner::Resume() {}

}  // namespace engine
