#pragma once

class UnitSettings;

// The battle-time form of one soldier: its kind's settings and its upgrade level.
struct SquadUnit {
    const ::UnitSettings* UnitSettings = nullptr;
    int Upgrade = 0;
};
