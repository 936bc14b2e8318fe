/*
 * Shows the scene's balance as plain digits, both when it is loaded and after each change.
 */
#include "squad/UIMoneyBalance.h"

#include <string>

#include "engine/Text.h"
#include "squad/MoneyController.h"

void UIMoneyBalance::OnEnable() {
    MoneyController::OnInitialized.Add([this](int amount) { Show(amount); }, this);
    MoneyController::OnAmountChanged.Add([this](int, int amount) { Show(amount); }, this);
    // A controller initialized before this subscription will not announce that balance here again,
    // so it is read directly.
    if (const MoneyController* money = MoneyController::Instance(); money && money->IsInitialized())
        Show(money->Amount());
}

void UIMoneyBalance::OnDisable() {
    MoneyController::OnInitialized.Remove(static_cast<const void*>(this));
    MoneyController::OnAmountChanged.Remove(static_cast<const void*>(this));
}

void UIMoneyBalance::Show(int amount) {
    if (_amountText) _amountText->SetText(std::to_string(amount));
}
