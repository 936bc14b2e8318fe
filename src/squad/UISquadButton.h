#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
}

// The button that opens the squad editor.
class UISquadButton : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Button* _button = nullptr;

    void OpenSquadEditor();

protected:
    void Start() override;
};
