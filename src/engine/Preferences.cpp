#include "engine/Preferences.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/JsonStoreFile.h"

namespace engine {

namespace {

struct Store {
    std::unique_ptr<JsonStoreFile> file;
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
};

// Open save groups and whether a save was asked for inside them.
struct Grouping {
    int depth = 0;
    bool saveWanted = false;
};

Grouping& Groups() {
    static Grouping grouping;
    return grouping;
}

std::unique_ptr<Store>& Slot() {
    static std::unique_ptr<Store> store;
    return store;
}

Store& OpenStore(const std::filesystem::path& path) {
    auto store = std::make_unique<Store>();
    store->file = std::make_unique<JsonStoreFile>(
        path, [](const nlohmann::json& v) { return v.is_string() || JsonStoreFile::FitsInt32(v); });
    store->values = store->file->Load();
    Slot() = std::move(store);
    return *Slot();
}

Store& Current() {
    if (!Slot()) return OpenStore(DataFolder::Path() / Preferences::FILE_NAME);
    return *Slot();
}

const nlohmann::json* Find(const std::string& key) {
    Store& s = Current();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

}  // namespace

bool Preferences::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && JsonStoreFile::FitsInt32(*v) ? v->get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Store& s = Current();
    s.values[key] = value;
    s.dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store& s = Current();
    s.values[key] = value;
    s.dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = Current();
    if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    Store& s = Current();
    s.values = nlohmann::json::object();
    s.dirty = true;
}

bool Preferences::Save() {
    if (Groups().depth > 0) {
        Groups().saveWanted = true;
        return true;
    }
    Store& s = Current();
    if (!s.dirty) return true;
    if (!s.file->Save(s.values)) return false;
    s.dirty = false;
    return true;
}

Preferences::SaveGroup::SaveGroup() {
    ++Groups().depth;
}

Preferences::SaveGroup::~SaveGroup() {
    Grouping& g = Groups();
    if (--g.depth > 0 || !g.saveWanted) return;
    g.saveWanted = false;
    Save();
}

void Preferences::Open(const std::filesystem::path& file) {
    OpenStore(file);
}

void Preferences::Reset() {
    Slot().reset();
}

std::filesystem::path Preferences::FilePath() {
    return Current().file->Path();
}

}  // namespace engine
