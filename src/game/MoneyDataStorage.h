#pragma once

// The saved money balance. There is no default: a player who never saved money
// starts with the configured initial money, which the caller supplies.
class MoneyDataStorage {
public:
    static constexpr const char* KEY_MONEY = "Money";

    // True and the saved balance (even 0 or negative) when one is saved; else false and 0.
    static bool TryLoad(int& money);
    static void Save(int money);
};
