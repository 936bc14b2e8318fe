/*
 * Keeps preferences in one process-wide JSON store that reads and writes share, with a dirty flag
 * marking changes not yet on disk. Setters touch only memory, and Save writes the whole value set
 * when something changed. While a SaveGroup lives, Save merely records the request, and the
 * destructor of the outermost group carries it out.
 */
#include "engine/Preferences.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/JsonStore.h"

namespace engine {

namespace {

// Open save groups and whether a save was asked for inside them.
struct Grouping {
    int depth = 0;
    bool saveWanted = false;
};

Grouping& Groups() {
    static Grouping grouping;
    return grouping;
}

JsonStore& Store() {
    static JsonStore store(Preferences::FILE_NAME, [](const nlohmann::json& v) {
        return v.is_string() || JsonStoreFile::FitsInt32(v);
    });
    return store;
}

}  // namespace

bool Preferences::HasKey(const std::string& key) {
    return Store().Find(key) != nullptr;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Store().Find(key);
    // A stored text fails the integer test, so the caller's default comes back instead of a
    // conversion exception.
    return v && JsonStoreFile::FitsInt32(*v) ? v->get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Store().Values()[key] = value;
    Store().dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Store().Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store().Values()[key] = value;
    Store().dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
    // Erasing an absent key removes nothing and so causes no disk write.
    if (Store().Values().erase(key) > 0) Store().dirty = true;
}

void Preferences::DeleteAll() {
    Store().Values() = nlohmann::json::object();
    Store().dirty = true;
}

bool Preferences::Save() {
    if (Groups().depth > 0) {
        Groups().saveWanted = true;
        // True here means the save was deferred, not that anything reached the disk.
        return true;
    }
    JsonStore& s = Store();
    if (!s.dirty) return true;
    // A failed write leaves dirty set, which is what makes a later Save try again.
    if (!s.File().Save(s.Values())) return false;
    s.dirty = false;
    return true;
}

Preferences::SaveGroup::SaveGroup() {
    ++Groups().depth;
}

Preferences::SaveGroup::~SaveGroup() {
    Grouping& g = Groups();
    // With two nested groups, the inner end takes depth from 2 to 1 and returns; the outer end
    // reaches 0 and saves.
    if (--g.depth > 0 || !g.saveWanted) return;
    g.saveWanted = false;
    Save();
}

void Preferences::Open(const std::filesystem::path& file) {
    Store().Open(file);
}

void Preferences::Reset() {
    Store().Reset();
}

std::filesystem::path Preferences::FilePath() {
    return Store().File().Path();
}

}  // namespace engine
