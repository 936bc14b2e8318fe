/*
 * Stores an image's fill amount, kept within 0 and 1.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // std::clamp alone would let NaN through.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
