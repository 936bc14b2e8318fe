#include "app/ContentCommands.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelSettings.h"
#include "units/UnitSettings.h"

namespace {

std::string CellName(const Stage::EnemyTemplate& tpl) { return tpl.IsSet() ? tpl.Name() : "-"; }

void PrintStage(const Stage& stage, int index, glm::ivec2 fieldSize) {
    std::printf("stage %d: wall %s", index, stage.HasWall ? "yes" : "no");
    if (stage.IsTutorial())
        std::printf(", tutorial with %zu steps and a squad of %zu", stage.TutorialIterations.size(),
                    stage.CustomSquad.size());
    std::printf("\n");

    const int width = fieldSize.x;
    std::vector<std::string> names;
    size_t widest = 1;
    for (int i = 0; i < width * fieldSize.y; ++i) {
        const auto at = static_cast<size_t>(i);
        names.push_back(at < stage.EnemyUnits.size() ? CellName(stage.EnemyUnits[at]) : "-");
        widest = std::max(widest, names.back().size());
    }
    // Back row first, as the formation is authored; the last row faces the squad.
    for (int y = 0; y < fieldSize.y; ++y) {
        std::string line = "  ";
        for (int x = 0; x < width; ++x) {
            std::string name = names[static_cast<size_t>(x + width * y)];
            if (x + 1 < width) name.resize(widest + 2, ' ');
            line += name;
        }
        if (y == 0) line += "   (back)";
        if (y == fieldSize.y - 1) line += "   (front)";
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace

int RunContentCheck(const std::string& dir) {
    try {
        const GameContent content = ContentLoader::Load(dir);
        std::printf("content OK: %zu levels, %zu unit kinds, %zu enemy templates\n", content.AllLevels.Levels.size(),
                    content.AllUnits.Units.size(), content.EnemyTemplates.size());
        return 0;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

int RunLevelShow(const std::string& dir, std::optional<int> index, const std::string& dataFolder) {
    (void)dataFolder;
    if (!index) {
        std::fprintf(stderr, "level-show: no level index given\n");
        return 2;
    }
    if (*index < 0) {
        std::fprintf(stderr, "level-show: level index %d is negative\n", *index);
        return 2;
    }
    GameContent content;
    try {
        content = ContentLoader::Load(dir);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    const auto& levels = content.AllLevels.Levels;
    std::unique_ptr<LevelSettings> generated;
    const LevelSettings* level = nullptr;
    if (static_cast<size_t>(*index) < levels.size()) {
        level = levels[static_cast<size_t>(*index)];
        std::printf("level %d: authored, %s\n", *index, level->SourceName.c_str());
    } else {
        generated = GameManager::CreateRandomLevel(*index, content.Config.EnemyUnitList());
        level = generated.get();
        std::printf("level %d: generated from seed %d (past the %zu authored levels)\n", *index, *index,
                    levels.size());
    }
    std::printf("field: %d x %d\n", level->FieldSize.x, level->FieldSize.y);
    if (level->TrophyUnit)
        std::printf("trophy: %d x %s\n", level->TrophyCount, level->TrophyUnit->Name.c_str());
    else
        std::printf("trophy: none\n");
    std::printf("stages: %d\n", level->StageCount());
    for (int i = 0; i < level->StageCount(); ++i)
        PrintStage(level->Stages()[static_cast<size_t>(i)], i, level->FieldSize);
    return 0;
}
