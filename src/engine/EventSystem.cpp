#include "engine/EventSystem.h"

namespace engine {

void EventSystem::Process(Input&) {}

}  // namespace engine
