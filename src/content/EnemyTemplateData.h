#pragma once
#include <string>

#include "units/UnitType.h"

// The authored values of one enemy unit template, as read from the enemy list.
// Kind NoType is a plain enemy that only takes hits.
struct EnemyTemplateData {
    std::string Name;
    ::UnitType Kind = ::UnitType::NoType;
    int _health = 1;
    int _damage = 0;
    int _bonusMoney = 100;
    int _shotsCount = 2;
    float _distanceMultiplayer = 1.0f;
    std::string Model;
};
