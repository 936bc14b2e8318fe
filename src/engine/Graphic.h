#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class RectTransform;
class Canvas;

// Something drawn on a canvas inside its object's RectTransform.
class Graphic : public Component {
public:
    // Authored in the scene or template.
    glm::vec4 color{1.0f};
    // Whether the pointer can hit it (and so whether it hides the scene behind it).
    bool raycastTarget = true;
    // Multiplied into the colour by state feedback (a button's pressed/disabled
    // colours), so that tinting never overwrites the authored colour.
    glm::vec4 tint{1.0f};

    // color.a times the tint's alpha times every enabled parent CanvasGroup's alpha.
    float EffectiveAlpha() const;
    // color times tint, with EffectiveAlpha() as alpha: what the renderer draws.
    glm::vec4 EffectiveColor() const;
    // The same under a known product of the groups' alphas (a walk down a canvas
    // carries it instead of climbing the parents for every graphic).
    glm::vec4 ColorUnder(float groupAlpha) const;

    RectTransform* Rect() const;  // the object's RectTransform (may be none)
    Canvas* OwningCanvas() const;
};

}  // namespace engine
