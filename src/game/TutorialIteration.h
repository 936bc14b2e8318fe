#pragma once
#include <glm/vec2.hpp>
#include <vector>

// One guided tap of a tutorial stage: the player field cells that may be tapped
// (x = column, y = row) and which of them the pointing marker shows.
struct TutorialIteration {
    std::vector<glm::ivec2> ActiveCells;
    int CursorPosition = 0;
};
