/*
 * Follows the balance in a text while others decide whether the panel is visible. OnInitialized
 * writes the amount directly; OnAmountChanged writes the old amount and starts a count to the new
 * one.
 */
#include "squad/UISquadMoney.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "squad/MoneyController.h"
#include "squad/MoneyCountUp.h"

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
    // Only the panel is switched; the subscriptions do not depend on it, so the text keeps
    // following the balance while the panel is hidden.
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
    // The running count is dropped first, so two counts never write to the text in turn; the new
    // one starts from its own previousAmount.
    StopAllRoutines();
    StartRoutine(UpdateAmountCoroutine(previousAmount, amount, 1.0f));
}

engine::Routine UISquadMoney::UpdateAmountCoroutine(int previousAmount, int targetAmount, float delay) {
    co_await MoneyCountUp::Run(_amountText, previousAmount, targetAmount, delay);
    co_await engine::WaitSeconds(0.5);
}
