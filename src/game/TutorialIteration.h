#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

// One guided tap of a tutorial stage: the player field cells that may be tapped
// (x = column, y = row), which of them the pointing marker shows, and the one line
// shown with the marker that says what the tap does (empty: none).
struct TutorialIteration {
    std::vector<glm::ivec2> ActiveCells;
    int CursorPosition = 0;
    std::string Text;
};
