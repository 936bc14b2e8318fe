#include "engine/SaveFile.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/JsonStoreFile.h"

namespace engine {

namespace {

struct Store {
    std::unique_ptr<JsonStoreFile> file;
    nlohmann::json values = nlohmann::json::object();
};

std::unique_ptr<Store>& Slot() {
    static std::unique_ptr<Store> store;
    return store;
}

Store& OpenStore(const std::filesystem::path& path) {
    auto store = std::make_unique<Store>();
    store->file = std::make_unique<JsonStoreFile>(
        path, [](const nlohmann::json& v) { return v.is_boolean() || v.is_number() || v.is_string(); });
    store->values = store->file->Load();
    Slot() = std::move(store);
    return *Slot();
}

Store& Current() {
    if (!Slot()) return OpenStore(DataFolder::Path() / SaveFile::FILE_NAME);
    return *Slot();
}

const nlohmann::json* Find(const std::string& key) {
    Store& s = Current();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

bool Put(const std::string& key, nlohmann::json value) {
    Store& s = Current();
    s.values[key] = std::move(value);
    return s.file->Save(s.values);
}

}  // namespace

bool SaveFile::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

bool SaveFile::GetBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int SaveFile::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && JsonStoreFile::FitsInt32(*v) ? v->get<int>() : defaultValue;
}

float SaveFile::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    // A number beyond the float range (hand-edited file) has no float value.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return defaultValue;
    return static_cast<float>(d);
}

std::string SaveFile::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool SaveFile::SetBool(const std::string& key, bool value) {
    return Put(key, value);
}
bool SaveFile::SetInt(const std::string& key, int value) {
    return Put(key, value);
}
bool SaveFile::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) return false;
    return Put(key, value);
}
bool SaveFile::SetString(const std::string& key, const std::string& value) {
    return Put(key, value);
}

bool SaveFile::DeleteKey(const std::string& key) {
    Store& s = Current();
    if (s.values.erase(key) == 0) return true;
    return s.file->Save(s.values);
}

void SaveFile::Open(const std::filesystem::path& file) {
    OpenStore(file);
}
void SaveFile::Reset() {
    Slot().reset();
}
std::filesystem::path SaveFile::FilePath() {
    return Current().file->Path();
}

}  // namespace engine
