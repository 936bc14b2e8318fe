#pragma once
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A level bar: the level number, a bar filled up to the level and "level / levels".
class UIUnitLevel : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _level = nullptr;
    engine::Image* _barImage = nullptr;
    engine::Text* _barText = nullptr;

    // currentLevel is the zero-based level, maxLevel the number of levels.
    void Set(int currentLevel, int maxLevel);
};
