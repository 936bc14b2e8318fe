#pragma once

// Kinds of units. Only the soldier kinds 1 to 4 are stored in the squad.
enum class UnitType : int {
    NoType = 0,
    Warrior = 1,
    Archer = 2,
    Knight = 3,
    Mage = 4,
    Wall = 5,
    Cannon = 6,
    Ballista = 7,
    Chest = 8,
};
