#include "engine/Physics.h"

namespace engine {

void Physics::FixedStep(float) {}

}  // namespace engine
