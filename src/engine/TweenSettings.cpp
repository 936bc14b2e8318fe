/*
 * Sets the fallback easing, looked up at each placement, so changes reach running tweens.
 */
#include "engine/TweenSettings.h"

namespace engine {

Ease TweenSettings::defaultEase = Ease::OutQuad;

}  // namespace engine
