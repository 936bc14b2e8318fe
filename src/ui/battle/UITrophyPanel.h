#pragma once
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UnitSettings;

// The trophy soldiers won with a victory: the kind's icon and "+count".
class UITrophyPanel : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Image* _ico = nullptr;
    engine::Text* _count = nullptr;

    void Set(const UnitSettings& unit, int count);
};
