/*
 * Turns a content folder into text for the command line: either a verdict on the whole folder, or
 * a description of one level with its stages drawn as grids. Both entry points read through
 * ContentLoader::Load and turn what it throws into a line on err and the result 2, so a caller
 * needs only the return value. Check also runs the string table check first, because that one
 * collects many faults while loading stops at its first. ShowLevel settles on an authored or a
 * generated level and passes its stages one by one to WriteStage. Nothing is kept between calls.
 */
#include "content/ContentReport.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "content/StringTables.h"
#include "game/GameManager.h"
#include "game/LevelSettings.h"
#include "units/UnitSettings.h"

namespace {

// Works in two passes: the first collects a name for each cell and finds the longest, the second
// prints the rows with columns of that width. A cell that is unset, or lies past the end of a
// short EnemyUnits list, shows as "-".
void WriteStage(std::ostream& out, const Stage& stage, int index, glm::ivec2 fieldSize) {
    out << "stage " << index << ": wall " << (stage.HasWall ? "yes" : "no");
    if (stage.IsTutorial())
        out << ", tutorial with " << stage.TutorialIterations.size() << " steps and a squad of "
            << stage.CustomSquad.size();
    out << '\n';

    const int width = fieldSize.x;
    std::vector<std::string> names;
    // Starts at 1, the width of the "-" that marks an empty cell.
    size_t widest = 1;
    for (int i = 0; i < width * fieldSize.y; ++i) {
        const auto at = static_cast<size_t>(i);
        const bool set = at < stage.EnemyUnits.size() && stage.EnemyUnits[at].IsSet();
        names.push_back(set ? stage.EnemyUnits[at].Name() : "-");
        widest = std::max(widest, names.back().size());
    }
    // Back row first, as formations are authored; the last row faces the squad.
    for (int y = 0; y < fieldSize.y; ++y) {
        std::string line = "  ";
        for (int x = 0; x < width; ++x) {
            std::string name = names[static_cast<size_t>(x + width * y)];
            // Pads to the longest name plus two blanks, so resize never cuts a name. With a
            // longest name of 6 letters, each column but the last takes 8 characters.
            if (x + 1 < width) name.resize(widest + 2, ' ');
            line += name;
        }
        if (y == 0) line += "   (back)";
        if (y == fieldSize.y - 1) line += "   (front)";
        out << line << '\n';
    }
}

}  // namespace

// The string tables go first and their faults are held in a list, so that a later loading fault
// can be compared with them. Loading runs even when they have faults, which lets one run show both
// kinds.
int ContentReport::Check(const std::string& dir, std::ostream& out, std::ostream& err,
                         const ContentLoader::DrawableNames& names) {
    // Every fault of the string tables at once: a translator fixes them together.
    std::vector<std::string> said;
    try {
        for (const StringTables::Fault& fault : StringTables::Check(dir)) said.push_back(fault.Line());
    } catch (const std::exception& e) {
        said.push_back(dir + ": the string tables cannot be read: " + e.what());
    }
    for (const std::string& line : said) err << line << '\n';
    try {
        const GameContent content = ContentLoader::Load(dir, {}, {}, names);
        // Loading tolerates some table faults, such as a missing translation, so a successful load
        // alone does not mean that the check passed.
        if (!said.empty()) return 2;
        out << "content OK: " << content.AllLevels.Levels.size() << " levels, "
            << content.AllUnits.Units.size() << " unit kinds, " << content.EnemyTemplates.size()
            << " enemy templates\n";
        return 0;
    } catch (const ContentError& e) {
        // A broken English table stops the reading too: it is said once.
        if (std::find(said.begin(), said.end(), e.what()) == said.end()) err << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Nothing may escape a check: whatever else went wrong is reported the same way.
        err << dir << ": the content cannot be read: " << e.what() << '\n';
        return 2;
    }
}

int ContentReport::ShowLevel(const std::string& dir, int index, std::ostream& out, std::ostream& err) {
    if (index < 0) {
        err << "level index " << index << " is negative\n";
        return 2;
    }
    // Declared outside the try block because the level shown below may be a pointer into it, so it
    // has to live until the last stage is written.
    GameContent content;
    try {
        content = ContentLoader::Load(dir);
    } catch (const ContentError& e) {
        err << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Nothing may escape a check: whatever else went wrong is reported the same way.
        err << dir << ": the content cannot be read: " << e.what() << '\n';
        return 2;
    }

    const auto& levels = content.AllLevels.Levels;
    // Owns the level only when it is generated; level merely points at it or at an authored
    // record, and must not be deleted.
    std::unique_ptr<LevelSettings> generated;
    const LevelSettings* level = nullptr;
    // With 20 authored levels, index 19 shows the last of them and index 20 is the first generated
    // one. The cast is harmless because negative indexes have already returned.
    if (static_cast<size_t>(index) < levels.size()) {
        level = levels[static_cast<size_t>(index)];
        out << "level " << index << ": authored, " << level->SourceName << '\n';
    } else {
        generated = GameManager::CreateRandomLevel(index, content.Config.EnemyUnitList());
        level = generated.get();
        out << "level " << index << ": generated from seed " << index << " (past the " << levels.size()
            << " authored levels)\n";
    }
    out << "field: " << level->FieldSize.x << " x " << level->FieldSize.y << '\n';
    if (level->TrophyUnit)
        out << "trophy: " << level->TrophyCount << " x " << level->TrophyUnit->Name << '\n';
    else
        out << "trophy: none\n";
    out << "stages: " << level->StageCount() << '\n';
    for (int i = 0; i < level->StageCount(); ++i)
        WriteStage(out, level->Stages()[static_cast<size_t>(i)], i, level->FieldSize);
    return 0;
}
