#pragma once
#include <string>

#include "engine/Component.h"

// A number (or any short text) that flies out: sets the text on its own object (and
// on the outline copies beneath it) and plays the object's FlyOutGraphic.
class FlyOutText : public engine::Component {
public:
    void PlayAnimation(const std::string& text);
};
