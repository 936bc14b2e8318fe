#pragma once

// Every kind of unit, one row each: adding a kind is a row here, its class and its
// model. Each layer reads the columns it needs (the kind list and its stored values,
// the names content writes, which side a kind may fight on, the class a template
// builds, the model it wears).
//
//   kind           the UnitType value, and the kind's name as content writes it
//   value          the number squads store (the soldier kinds are 1 to 4)
//   soldier        the class of the kind on the squad's side; void: never a soldier
//   soldier model  the model a soldier of the kind wears
//   enemy          the class of the kind on the enemy side; void: never an enemy
//   enemy model    the model an enemy of the kind wears when its template names none
//                  the library can draw
// clang-format off
#define KROVELA_UNIT_KINDS(X)                                                              \
    /* kind     value  soldier            soldier model  enemy              enemy model */ \
    X(NoType,   0,     void,              "",            EnemyUnit,         "")             \
    X(Warrior,  1,     PlayerUnitWarrior, "warrior",     void,              "")             \
    X(Archer,   2,     PlayerUnitArcher,  "archer",      EnemyUnitArcher,   "enemy_archer") \
    X(Knight,   3,     PlayerUnitKnight,  "knight",      void,              "")             \
    X(Mage,     4,     PlayerUnitMage,    "mage",        EnemyUnitMage,     "enemy_mage")   \
    X(Wall,     5,     void,              "",            WallUnit,          "wall")         \
    X(Cannon,   6,     void,              "",            EnemyUnitCannon,   "cannon")       \
    X(Ballista, 7,     void,              "",            EnemyUnitBallista, "ballista")     \
    X(Chest,    8,     void,              "",            ChestUnit,         "chest")
// clang-format on
