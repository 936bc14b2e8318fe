/*
 * Keeps the balance as one integer preference; whether the key exists, not its value, tells a
 * saved 0 from no save.
 */
#include "game/MoneyDataStorage.h"

#include "engine/Preferences.h"

bool MoneyDataStorage::TryLoad(int& money) {
    if (!engine::Preferences::HasKey(KEY_MONEY)) {
        money = 0;
        return false;
    }
    money = engine::Preferences::GetInt(KEY_MONEY, 0);
    return true;
}

void MoneyDataStorage::Save(int money) {
    engine::Preferences::SetInt(KEY_MONEY, money);
    engine::Preferences::Save();
}
