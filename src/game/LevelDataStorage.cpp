#include "game/LevelDataStorage.h"

#include "engine/Preferences.h"

int LevelDataStorage::LoadData() {
    return engine::Preferences::GetInt(KEY_LEVEL, 0);
}

void LevelDataStorage::SaveData(int level) {
    engine::Preferences::SetInt(KEY_LEVEL, level);
    engine::Preferences::Save();
}
