#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A money pop-up: hidden until the balance changes, then counts from the old
// balance to the new one and hides half a second after the count ends.
class UIMoney : public engine::Component {
public:
    // Authored in the scene or template.
    engine::GameObject* _moneyPanel = nullptr;
    engine::Text* _amountText = nullptr;

    void Show();
    void Hide();
    void InitAmount(int amount);
    void SetAmount(int previousAmount, int amount);
    void WaitAndHide(int previousAmount, int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine WaitAndHideCoroutine(int previousAmount, int targetAmount, float delay);
};
