#pragma once
#include "engine/Ease.h"

namespace engine {

// Project-wide tween settings.
struct TweenSettings {
    // The easing a tween uses when none is chosen for it.
    static Ease defaultEase;
};

}  // namespace engine
