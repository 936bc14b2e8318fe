#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A money panel shown from outside (the battle result); it counts every change of
// the balance from the old value to the new one.
class UISquadMoney : public engine::Component {
public:
    // Authored in the scene or template.
    engine::GameObject* _moneyPanel = nullptr;
    engine::Text* _amountText = nullptr;

    bool IsVisible() const;
    void SetVisible(bool visible);
    void InitAmount(int amount);
    void SetAmount(int previousAmount, int amount);
    void UpdateAmount(int previousAmount, int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateAmountCoroutine(int previousAmount, int targetAmount, float delay);
};
