#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One reserve counter of the HUD: a kind's icon and how many of it still wait.
class UIUnitSquadItem : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Image* _imageIcon = nullptr;
    engine::Text* _textCount = nullptr;

    int Count = 0;

    void SetIcon(const std::string& sprite);
    // Shows Count; a counter that reaches 0 shrinks away, a changed one punches.
    void RedrawCount(bool animate);

private:
    void Hide();
    void PlayPunchAnimation();

    int _lastCount = 0;
};
