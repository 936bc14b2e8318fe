#pragma once

// The saved index of the level to play next (= the number of levels won).
class LevelDataStorage {
public:
    static constexpr const char* KEY_LEVEL = "Level";

    // 0 when nothing is saved.
    static int LoadData();
    static void SaveData(int level);
};
