#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

// A graphic that jumps out in an arc, fades its parts and destroys itself.
class FlyOutGraphic : public engine::Component {
public:
    // Authored in the scene or template.
    std::vector<engine::Graphic*> _hidingGraphics;
    float _force = 250.0f;
    float _xPosition = 100.0f;
    float _yPosition = 100.0f;

    // The object's own rectangle on the interface canvas.
    engine::RectTransform* Transform() const;

    // Flies out, then destroys this object.
    void PlayAnimation();
};
