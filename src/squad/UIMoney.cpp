/*
 * Shows the balance for a moment whenever it changes. OnInitialized only writes the text;
 * OnAmountChanged opens the panel and starts a routine that counts, waits and hides it again.
 */
#include "squad/UIMoney.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "squad/MoneyController.h"
#include "squad/MoneyCountUp.h"

void UIMoney::OnEnable() {
    MoneyController::OnInitialized.Add([this](int amount) { InitAmount(amount); }, this);
    MoneyController::OnAmountChanged.Add([this](int previous, int amount) { SetAmount(previous, amount); },
                                         this);
}

void UIMoney::OnDisable() {
    MoneyController::OnInitialized.Remove(static_cast<const void*>(this));
    MoneyController::OnAmountChanged.Remove(static_cast<const void*>(this));
}

void UIMoney::Start() {
    Hide();
}

void UIMoney::Show() {
    if (_moneyPanel) _moneyPanel->SetActive(true);
}

void UIMoney::Hide() {
    if (_moneyPanel) _moneyPanel->SetActive(false);
}

void UIMoney::InitAmount(int amount) {
    if (_amountText) _amountText->SetText(std::to_string(amount));
}

void UIMoney::SetAmount(int previousAmount, int amount) {
    Show();
    if (_amountText) _amountText->SetText(std::to_string(previousAmount));
    WaitAndHide(previousAmount, amount);
}

void UIMoney::WaitAndHide(int previousAmount, int amount) {
    // A second change during a count replaces it. Otherwise two routines would write to the same
    // text, and the older one would hide the panel too early. This stops every routine of the
    // component, not just the count.
    StopAllRoutines();
    StartRoutine(WaitAndHideCoroutine(previousAmount, amount, 1.0f));
}

engine::Routine UIMoney::WaitAndHideCoroutine(int previousAmount, int targetAmount, float delay) {
    co_await MoneyCountUp::Run(_amountText, previousAmount, targetAmount, delay);
    co_await engine::WaitSeconds(0.5);
    Hide();
}
