#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// The balance always on show (the map's status pill): the scene's money as a
// plain integer, from its loading and after every change.
class UIMoneyBalance : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Text* _amountText = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int amount);
};
