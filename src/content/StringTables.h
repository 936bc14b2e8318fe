#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Texts.h"

// The string tables of a content folder: strings/<language>.json, each one object of
// key -> text. English is the reference: every other table has the same keys, and
// each of its texts the same "{n}" places as the English one.
class StringTables {
public:
    static constexpr const char* FOLDER = "strings";

    struct Language {
        const char* code;     // the file's name and what the device's preference is matched against
        const char* english;  // for messages
    };
    // The languages the game knows, English first; a table of any other name is a fault.
    static const std::vector<Language>& Known();

    struct Fault {
        std::string file;  // e.g. content/strings/de.json
        std::string key;   // empty for the file as a whole
        std::string problem;
        std::string Line() const;
    };

    // Every fault of every table, in file then key order; none when all is well.
    static std::vector<Fault> Check(const std::string& contentDir);

    // The tables the game runs with. English must be whole (a fault throws
    // ContentError); another table that cannot be read is left out with a warning,
    // and so is a text whose places differ from English, which then reads in English.
    static std::map<std::string, engine::Texts::Table> Load(const std::string& contentDir);
};
