#pragma once
#include <climits>

// The saved index of the level to play next (= the number of levels won).
//
// Every reader of the index goes through LoadData and every level number through
// LevelNumber, so the level played, the number on the HUD, the map's marker, the
// index saved after a win and the analytics always agree, whatever the file holds.
class LevelDataStorage {
public:
    static constexpr const char* KEY_LEVEL = "Level";
    // The highest index the game plays: its level number (index + 1) still fits an int.
    static constexpr int MAX_LEVEL_INDEX = INT_MAX - 1;

    // 0 when nothing is saved; any stored value reads as Normalize of it.
    static int LoadData();
    // Stores the index as LoadData will read it back.
    static void SaveData(int level);

    // A damaged store may hold anything: a negative index plays the first level
    // again, one past the top plays the top level.
    static int Normalize(int stored);
    // The index saved once level `index` is won; at the top it stays there.
    static int NextIndex(int index);
    // The number the player sees for an index: the first level is 1.
    static int LevelNumber(int index);
};
