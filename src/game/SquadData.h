#pragma once
#include "units/UnitType.h"

// The saved form of one squad entry.
struct SquadData {
    ::UnitType UnitType = ::UnitType::NoType;
    int Count = 0;
    int Upgrade = 0;

    friend bool operator==(const SquadData&, const SquadData&) = default;
};
