#pragma once
#include "engine/Routine.h"

namespace engine {
class Text;
}

// The money displays' count from the old balance to the new one: a hundred steps over
// the duration, each value truncated toward zero, then the exact target.
class MoneyCountUp {
public:
    static engine::Routine Run(engine::Text* text, int previousAmount, int targetAmount, float duration);
};
