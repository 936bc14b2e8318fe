#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/Stage.h"

class UnitSettings;

// One level: its field size, its trophy and its stages in play order.
class LevelSettings {
public:
    // Name and menu entry of a new asset in the authoring tool.
    static constexpr const char* ASSET_NAME = "Level";
    static constexpr const char* MENU_PATH = "Krovela/Level";

    // x = columns, y = rows of the player field and of every enemy field.
    glm::ivec2 FieldSize{3, 3};
    const UnitSettings* TrophyUnit = nullptr;
    int TrophyCount = 0;

    std::vector<::Stage>& Stages() { return _stages; }
    const std::vector<::Stage>& Stages() const { return _stages; }
    int StageCount() const { return static_cast<int>(_stages.size()); }

    // The content file the level came from; empty for a generated level.
    std::string SourceName;

private:
    std::vector<::Stage> _stages;
};
