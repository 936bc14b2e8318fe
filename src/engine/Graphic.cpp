/*
 * Combines a graphic's own colour, its tint and the alpha of its groups into the colour to show,
 * and looks up the rectangle and canvas it belongs to.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

float Graphic::EffectiveAlpha() const {
    return EffectiveColor().a;
}

glm::vec4 Graphic::EffectiveColor() const {
    return ColorUnder(CanvasGroup::AlphaOf(gameObject()));
}

glm::vec4 Graphic::ColorUnder(float groupAlpha) const {
    // Only the two own alphas are clamped; colour channels and groupAlpha pass through unchanged.
    return glm::vec4(glm::vec3(color) * glm::vec3(tint),
                     std::clamp(color.a, 0.0f, 1.0f) * std::clamp(tint.a, 0.0f, 1.0f) * groupAlpha);
}

RectTransform* Graphic::Rect() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::OwningCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
