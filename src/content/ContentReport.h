#pragma once
#include <iosfwd>
#include <string>

#include "content/ContentLoader.h"

// Human-readable reports over a content folder, for the command line.
class ContentReport {
public:
    // Loads and checks everything, the names of what it draws against `names`; writes
    // "content OK: ..." to out and returns 0, or writes the fault to err and returns 2.
    static int Check(const std::string& dir, std::ostream& out, std::ostream& err,
                     const ContentLoader::DrawableNames& names = {});
    // Writes the level that the battle plays at a saved level index, authored or
    // generated; returns 0, or 2 on broken content or a negative index.
    static int ShowLevel(const std::string& dir, int index, std::ostream& out, std::ostream& err);
};
