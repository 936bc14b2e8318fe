/*
 * Keeps typed settings in one JSON store shared by the whole process. Getters look up the key and
 * check the JSON type before converting, falling back to the caller's default; setters go through
 * Put, which changes memory and then saves the full set of values.
 */
#include "engine/SaveFile.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/JsonStore.h"

namespace engine {

namespace {

JsonStore& Store() {
    // Built on first use. The predicate accepts only scalar values and answers false for null,
    // arrays and objects.
    static JsonStore store(SaveFile::FILE_NAME, [](const nlohmann::json& v) {
        return v.is_boolean() || v.is_number() || v.is_string();
    });
    return store;
}

bool Put(const std::string& key, nlohmann::json value) {
    JsonStore& s = Store();
    s.Values()[key] = std::move(value);
    // The whole set is written, so a value left unsaved by an earlier failure goes out with the
    // next successful save.
    return s.File().Save(s.Values());
}

}  // namespace

bool SaveFile::HasKey(const std::string& key) {
    return Store().Find(key) != nullptr;
}

bool SaveFile::GetBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* v = Store().Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int SaveFile::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Store().Find(key);
    return v && JsonStoreFile::FitsInt32(*v) ? v->get<int>() : defaultValue;
}

float SaveFile::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Store().Find(key);
    // Integers count as numbers too, so a stored 3 reads as 3.0f, while 1e39 exceeds the float
    // range and yields the default.
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    // A number beyond the float range (hand-edited file) has no float value.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return defaultValue;
    return static_cast<float>(d);
}

std::string SaveFile::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Store().Find(key);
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
    JsonStore& s = Store();
    // Deleting an absent key succeeds without touching the file.
    if (s.Values().erase(key) == 0) return true;
    return s.File().Save(s.Values());
}

void SaveFile::Open(const std::filesystem::path& file) {
    Store().Open(file);
}
void SaveFile::Reset() {
    Store().Reset();
}
std::filesystem::path SaveFile::FilePath() {
    return Store().File().Path();
}

}  // namespace engine
