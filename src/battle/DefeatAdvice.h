#pragma once
#include <string>
#include <vector>

#include "game/SquadData.h"

class AllUnitSettings;

// The one thing the defeat panel tells the player to do next, as a key of the string
// tables and its arguments: the cheapest upgrade the money buys now (the kind and what
// it raises); with none affordable, bigger groups when the battle's groups were small,
// else how many coins the next upgrade still wants.
struct DefeatAdvice {
    std::string key;
    std::vector<std::string> args;

    // Groups of this many soldiers on average already earn a good part of the combo bonus.
    static constexpr double BIG_GROUP = 3.0;

    static DefeatAdvice Choose(const std::vector<SquadData>& squad, const AllUnitSettings& settings,
                               int money, double averageGroup);
};
