#pragma once
#include "engine/Component.h"

// A squeeze of the button's scale on every click of the button on the same object.
class ButtonClickAnimation : public engine::Component {
public:
    void Play();

protected:
    void Start() override;
    void OnDestroy() override;
};
