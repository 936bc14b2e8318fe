/*
 * Stores the level index in the preferences and clamps it on both loading and saving, so neither
 * path yields an index outside 0 to MAX_LEVEL_INDEX.
 */
#include "game/LevelDataStorage.h"

#include <algorithm>

#include "engine/Preferences.h"

int LevelDataStorage::LoadData() {
    return Normalize(engine::Preferences::GetInt(KEY_LEVEL, 0));
}

void LevelDataStorage::SaveData(int level) {
    engine::Preferences::SetInt(KEY_LEVEL, Normalize(level));
    engine::Preferences::Save();
}

int LevelDataStorage::Normalize(int stored) {
    return std::clamp(stored, 0, MAX_LEVEL_INDEX);
}

int LevelDataStorage::NextIndex(int index) {
    const int current = Normalize(index);
    return current < MAX_LEVEL_INDEX ? current + 1 : current;
}

int LevelDataStorage::LevelNumber(int index) {
    // Clamping before adding prevents overflow: the top index gives exactly INT_MAX.
    return Normalize(index) + 1;
}
