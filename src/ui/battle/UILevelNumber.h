#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// The number of the level being played; the first level is 1.
class UILevelNumber : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _textNumber = nullptr;

protected:
    void OnEnable() override;
};
