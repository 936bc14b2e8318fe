#pragma once
#include <string>

#include "engine/Graphic.h"

namespace engine {

// A coloured rectangle, a procedural sprite or an icon, optionally filled in part.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    // Horizontal fills left to right, Vertical bottom to top, Radial360 clockwise from the top.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Authored in the scene or template.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Procedural sprite key the renderer understands ("rounded", "circle", "ring",
    // or an icon name); empty draws a plain rectangle.
    std::string sprite;
    float cornerRadius = 0.0f;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (NaN reads as 0), so a health of zero or less shows an empty bar.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
