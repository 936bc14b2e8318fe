#pragma once

// The battle speed the player picked on the battle's speed button, kept for later
// battles. Speeds are whole multiples of normal game time.
class BattleSpeedStorage {
public:
    static constexpr const char* KEY_BATTLE_SPEED = "BattleSpeed";
    static constexpr int NORMAL = 1;
    static constexpr int FAST = 2;
    static constexpr int FASTEST = 3;
    // The enemies' turn when it is hurried: under a held finger at any speed, and always
    // at the fastest one. Faster than any speed the button offers, so that holding is
    // worth it at every speed; every timing of the turn still scales alike, so a battle
    // ends the same way hurried or not.
    static constexpr int HURRY = 5;

    // NORMAL to FASTEST; nothing saved, or any other value, reads NORMAL.
    static int Load();
    // Saves the speed (a value out of NORMAL..FASTEST is saved as NORMAL).
    static void Save(int speed);
    static bool IsValid(int speed) { return speed >= NORMAL && speed <= FASTEST; }
    // The speed a tap on the speed button goes to: 1, 2, 3, then 1 again.
    static int Next(int speed) { return IsValid(speed) && speed < FASTEST ? speed + 1 : NORMAL; }
};
