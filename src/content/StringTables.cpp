/*
 * Reads the per-language text tables of a content folder and compares them with English, the
 * reference for which keys exist and which numbered places each text holds. ReadTable turns one
 * JSON file into a table plus a list of faults, and both public paths build on it. Check gathers
 * the faults of all tables for a report, while Load builds the tables for use: it throws on any
 * English fault but drops or skips what is broken in another language. Known() supplies the
 * languages, and its first entry has to be English.
 */
#include "content/StringTables.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "content/ContentError.h"
#include "content/ContentFile.h"
#include "content/ContentLoader.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives the name used in messages, with forward slashes on every platform. Check builds the names
// of stray files the same way, so the lines of a report agree.
std::string FileName(const std::string& dir, const std::string& code) {
    return (fs::path(dir) / StringTables::FOLDER / (code + ".json")).lexically_normal().generic_string();
}

// Takes a copy because it sorts. The places 2 and 0 come out as "{0} {2}".
std::string PlacesText(std::vector<int> places) {
    if (places.empty()) return "none";
    std::sort(places.begin(), places.end());
    std::string out;
    for (int p : places) out += (out.empty() ? "{" : " {") + std::to_string(p) + "}";
    return out;
}

// Sorting makes the order irrelevant, since a translation may need its numbers in another order:
// places 1, 0 match 0, 1. Repeats are kept, so 0, 0 does not match a single 0.
bool SamePlaces(const std::string& a, const std::string& b) {
    std::vector<int> pa = engine::Texts::Places(a), pb = engine::Texts::Places(b);
    std::sort(pa.begin(), pa.end());
    std::sort(pb.begin(), pb.end());
    return pa == pb;
}

struct Read {
    engine::Texts::Table table;
    std::vector<StringTables::Fault> faults;  // a fault without a key: the file cannot be used at all
    // Set together with a fault that has no key. It lets Load pass over an absent language
    // quietly, while Check still reports the fault.
    bool missing = false;
    // Stays true when only single entries are broken, because the remaining texts can still be
    // used.
    bool Whole() const {
        return std::none_of(faults.begin(), faults.end(), [](const auto& f) { return f.key.empty(); });
    }
};

// Reports through the result instead of throwing on bad JSON. A fault of the file as a whole
// returns at once with an empty table, whereas a broken entry is noted and left out and reading
// goes on.
Read ReadTable(const std::string& dir, const std::string& code) {
    Read read;
    const std::string name = FileName(dir, code);
    const fs::path path = fs::path(dir) / StringTables::FOLDER / (code + ".json");
    auto fail = [&](const std::string& key, const std::string& problem) {
        read.faults.push_back({name, key, problem});
    };
    const ContentFile file = ContentFile::Read(path, ContentLoader::Limits::FILE_BYTES);
    switch (file.status) {
        case ContentFile::Status::Missing:
            read.missing = true;
            fail("", "missing: the game ships this language");
            return read;
        case ContentFile::Status::NotAFile:
            fail("", "is not a file");
            return read;
        case ContentFile::Status::TooLarge:
            fail("", "the file has " + std::to_string(file.bytes) + " bytes, more than the " +
                         std::to_string(ContentLoader::Limits::FILE_BYTES) + " the game reads");
            return read;
        case ContentFile::Status::Ok:
        case ContentFile::Status::Unopened:
        case ContentFile::Status::Unreadable:
            // A file that cannot be read is an empty text: not valid JSON, said below.
            break;
    }
    json root;
    try {
        root = json::parse(file.text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages open with a bracketed identifier ending in "] "; the text after
        // it is what helps a translator. Without that mark the message is kept whole.
        const auto cut = what.find("] ");
        fail("", "not valid JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
        return read;
    }
    if (!root.is_object()) {
        fail("", "expected an object of key -> text");
        return read;
    }
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string())
            fail(key, "expected a text");
        else if (value.get<std::string>().empty())
            fail(key, "the text is empty");
        else
            read.table[key] = value.get<std::string>();
    }
    return read;
}

}  // namespace

// English must stay first: Check and Load take front() as the reference and loop over the others
// from index 1. The list is built once and lives as long as the program, so the reference returned
// stays valid.
const std::vector<StringTables::Language>& StringTables::Known() {
    static const std::vector<Language> known = {
        {"en", "English"}, {"es", "Spanish"}, {"pt-BR", "Brazilian Portuguese"},
        {"de", "German"},  {"fr", "French"},  {"ru", "Russian"},
        {"tr", "Turkish"},
    };
    return known;
}

// A fault of a whole file reads "file: problem", one of an entry reads "file: "key": problem".
std::string StringTables::Fault::Line() const {
    return key.empty() ? file + ": " + problem : file + ": \"" + key + "\": " + problem;
}

// Looks for stray files first, then reads the tables in the order of Known(), each one's own
// faults coming before its differences from English.
std::vector<StringTables::Fault> StringTables::Check(const std::string& contentDir) {
    std::vector<Fault> faults;
    std::string knownList;
    std::set<std::string> known;
    for (const Language& language : Known()) {
        known.insert(language.code);
        knownList += (knownList.empty() ? "" : ", ") + std::string(language.code);
    }

    // Files of names the game does not know: a misspelt language would never be shown.
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened yields an empty listing
    // instead of an exception; the absent tables are then reported by ReadTable.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / FOLDER, ec))
        files.push_back(entry.path());
    // A directory is listed in no guaranteed order, so sorting keeps the report the same from run
    // to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.lexically_normal().generic_string();
        if (file.extension() != ".json")
            faults.push_back({name, "", "not a string table (a table is <language>.json)"});
        else if (!known.count(file.stem().string()))
            faults.push_back(
                {name, "",
                 "unknown language \"" + file.stem().string() + "\" (the game knows " + knownList + ")"});
    }

    const Read english = ReadTable(contentDir, Known().front().code);
    faults.insert(faults.end(), english.faults.begin(), english.faults.end());
    for (size_t i = 1; i < Known().size(); ++i) {
        const Read other = ReadTable(contentDir, Known()[i].code);
        faults.insert(faults.end(), other.faults.begin(), other.faults.end());
        // An unusable file has an empty table, and comparing it would report every key as missing
        // or unknown on top of the real fault.
        if (!other.Whole() || !english.Whole()) continue;
        const std::string name = FileName(contentDir, Known()[i].code);
        std::vector<Fault> own;
        for (const auto& entry : english.table) {
            const std::string& key = entry.first;
            const std::string& text = entry.second;
            auto found = other.table.find(key);
            if (found == other.table.end()) {
                // A key whose text is broken is said once, above.
                const bool said = std::any_of(other.faults.begin(), other.faults.end(),
                                              [&](const Fault& f) { return f.key == key; });
                if (!said) own.push_back({name, key, "missing (English: \"" + text + "\")"});
            } else if (!SamePlaces(text, found->second)) {
                own.push_back({name, key,
                               "places " + PlacesText(engine::Texts::Places(found->second)) +
                                   " differ from English's " + PlacesText(engine::Texts::Places(text))});
            }
        }
        for (const auto& [key, text] : other.table)
            if (!english.table.count(key)) own.push_back({name, key, "no such key in English"});
        // The first loop finds missing keys and differing places, the second finds surplus keys;
        // sorting mixes the two so that the faults follow the keys.
        std::sort(own.begin(), own.end(), [](const Fault& a, const Fault& b) { return a.key < b.key; });
        faults.insert(faults.end(), own.begin(), own.end());
    }
    return faults;
}

// English has to be faultless because the other languages are measured against it, so even one
// broken entry throws, and only the first fault is named. A language that is missing or unusable
// gets no entry in the result.
std::map<std::string, engine::Texts::Table> StringTables::Load(const std::string& contentDir) {
    std::map<std::string, engine::Texts::Table> tables;
    Read english = ReadTable(contentDir, Known().front().code);
    if (!english.faults.empty()) {
        const Fault& f = english.faults.front();
        // ContentReport::Check compares the text of this error with the lines from Line() to avoid
        // saying a fault twice, so the file, quoted key and problem should be kept in step with
        // that method.
        throw ContentError(f.file, f.key.empty() ? "" : "\"" + f.key + "\"", f.problem);
    }
    for (size_t i = 1; i < Known().size(); ++i) {
        const std::string code = Known()[i].code;
        Read other = ReadTable(contentDir, code);
        if (other.missing) continue;
        // A table that is not Whole holds at least one fault, so front() is valid here.
        if (!other.Whole()) {
            engine::Log::Warning(other.faults.front().Line() + "; " + Known()[i].english +
                                 " reads in English");
            continue;
        }
        // A text that would lose or invent a number is worse than the English one.
        for (auto it = other.table.begin(); it != other.table.end();) {
            auto base = english.table.find(it->first);
            if (base != english.table.end() && !SamePlaces(base->second, it->second)) {
                engine::Log::Warning(FileName(contentDir, code) + ": \"" + it->first +
                                     "\": its places differ from English's; it reads in English");
                it = other.table.erase(it);
            } else {
                ++it;
            }
        }
        tables[code] = std::move(other.table);
    }
    // Moved only after the loop, which still looks up English texts for each language.
    tables[Known().front().code] = std::move(english.table);
    return tables;
}
