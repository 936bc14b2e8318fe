#pragma once
#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class Text;
}

// The pop-up that announces a combo: the group size and the bonus counting up.
class UIComboMessage : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _textMultiplyer = nullptr;
    engine::Text* _textPrecent = nullptr;

    // Runs on its own and returns at once; groups of fewer than two show nothing.
    void ShowComboMessage(int multiplyer, int percent);

protected:
    void Start() override;

private:
    engine::Task<> ShowSequence(int multiplyer, int percent);
};
