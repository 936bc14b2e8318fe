#pragma once
#include <vector>

class LevelSettings;

// The authored levels in play order; entry i is played at saved level index i.
class AllLevelsSettings {
public:
    std::vector<const LevelSettings*> Levels;
};
