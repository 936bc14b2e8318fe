/*
 * Holds the balance and announces it to the displays. Init fills it once, from storage or the
 * configuration; earning and spending then both pass through SetAmount, which does not save.
 */
#include "squad/MoneyController.h"

#include <limits>

#include "engine/Log.h"
#include "game/MainConfig.h"
#include "game/MoneyDataStorage.h"

void MoneyController::Start() {
    Init();
}

void MoneyController::Init() {
    if (_isInitialized) return;
    int saved = 0;
    if (MoneyDataStorage::TryLoad(saved)) {
        _amount = saved;
    } else if (_mainConfig) {
        _amount = _mainConfig->InitialMoney();
    } else {
        engine::Log::Error("the money controller has no main configuration; a new player starts with 0");
        _amount = 0;
    }
    // Set before the notification, so a handler that calls Init again returns at once.
    _isInitialized = true;
    OnInitialized.Raise(_amount);
    _tempAmounts.clear();
}

void MoneyController::AddTempMoney(int amount) {
    _tempAmounts.push_back(amount);
}

void MoneyController::AddMoney(int amount) {
    // Widened before the sum: 2147483647 + 1 reaches SetAmount as 2147483648 and is cut back to
    // 2147483647.
    SetAmount(static_cast<long long>(_amount) + amount);
}

void MoneyController::SpendMoney(int amount) {
    SetAmount(static_cast<long long>(_amount) - amount);
}

void MoneyController::SaveMoney() {
    MoneyDataStorage::Save(_amount);
}

void MoneyController::SetAmount(long long amount) {
    // The balance is a 32-bit amount: a sum past its range stops at the edge
    // instead of wrapping around to the other sign.
    constexpr long long LOW = std::numeric_limits<int>::min();
    constexpr long long HIGH = std::numeric_limits<int>::max();
    int old = _amount;
    _amount = static_cast<int>(amount < LOW ? LOW : amount > HIGH ? HIGH : amount);
    // Raised even when the clamped balance equals the old one.
    OnAmountChanged.Raise(old, _amount);
}
