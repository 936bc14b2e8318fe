#include "squad/UISquadMoney.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "squad/MoneyController.h"

void UISquadMoney::OnEnable() {
    MoneyController::OnInitialized.Add([this](int amount) { InitAmount(amount); }, this);
    MoneyController::OnAmountChanged.Add([this](int previous, int amount) { SetAmount(previous, amount); },
                                         this);
}

void UISquadMoney::OnDisable() {
    MoneyController::OnInitialized.Remove(static_cast<const void*>(this));
    MoneyController::OnAmountChanged.Remove(static_cast<const void*>(this));
}

bool UISquadMoney::IsVisible() const {
    return _moneyPanel && _moneyPanel->ActiveSelf();
}

void UISquadMoney::SetVisible(bool visible) {
    if (_moneyPanel) _moneyPanel->SetActive(visible);
}

void UISquadMoney::InitAmount(int amount) {
    if (_amountText) _amountText->SetText(std::to_string(amount));
}

void UISquadMoney::SetAmount(int previousAmount, int amount) {
    if (_amountText) _amountText->SetText(std::to_string(previousAmount));
    UpdateAmount(previousAmount, amount);
}

void UISquadMoney::UpdateAmount(int previousAmount, int amount) {
    StopAllRoutines();
    StartRoutine(UpdateAmountCoroutine(previousAmount, amount, 1.0f));
}

engine::Routine UISquadMoney::UpdateAmountCoroutine(int previousAmount, int targetAmount, float delay) {
    const float timeStep = delay / 100.0f;
    const double t = engine::Time::GameTime() + delay;
    while (engine::Time::GameTime() < t) {
        const double f = std::clamp(1.0 - (t - engine::Time::GameTime()) / delay, 0.0, 1.0);
        // Truncated toward zero, so a falling balance shows 499 first on its way down from 500.
        const double value = previousAmount + (static_cast<double>(targetAmount) - previousAmount) * f;
        if (_amountText) _amountText->SetText(std::to_string(static_cast<long long>(value)));
        co_await engine::WaitSeconds(timeStep);
    }
    if (_amountText) _amountText->SetText(std::to_string(targetAmount));
    co_await engine::WaitSeconds(0.5);
}
