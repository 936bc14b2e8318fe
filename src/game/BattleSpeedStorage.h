#pragma once

// The battle speed the player picked on the battle's speed button, kept for later
// battles. Speeds are whole multiples of normal game time.
class BattleSpeedStorage {
public:
    static constexpr const char* KEY_BATTLE_SPEED = "BattleSpeed";
    static constexpr int NORMAL = 1;
    static constexpr int FAST = 2;

    // NORMAL or FAST; nothing saved, or any other value, reads NORMAL.
    static int Load();
    // Saves the speed (a value other than NORMAL or FAST is saved as NORMAL).
    static void Save(int speed);
    static bool IsValid(int speed) { return speed == NORMAL || speed == FAST; }
};
