#include "engine/Ease.h"

namespace engine {
float EvaluateEase(Ease, float t) { return t; }
}  // namespace engine
