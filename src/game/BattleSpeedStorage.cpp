/*
 * Keeps the battle speed in the preferences, checking it on both reading and writing: a stored 3
 * loads as 1.
 */
#include "game/BattleSpeedStorage.h"

#include "engine/Preferences.h"

int BattleSpeedStorage::Load() {
    const int speed = engine::Preferences::GetInt(KEY_BATTLE_SPEED, NORMAL);
    return IsValid(speed) ? speed : NORMAL;
}

void BattleSpeedStorage::Save(int speed) {
    engine::Preferences::SetInt(KEY_BATTLE_SPEED, IsValid(speed) ? speed : NORMAL);
    engine::Preferences::Save();
}
