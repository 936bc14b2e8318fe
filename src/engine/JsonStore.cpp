/*
 * Opens its file lazily: Values, Find and File go through Opened, which loads the data folder's
 * file if none is open yet.
 */
#include "engine/JsonStore.h"

#include <utility>

#include "engine/DataFolder.h"

namespace engine {

JsonStore::JsonStore(std::string fileName, JsonStoreFile::MemberCheck accepts)
    : _fileName(std::move(fileName)), _accepts(std::move(accepts)) {}

void JsonStore::Open(const std::filesystem::path& path) {
    // The check is copied, not moved, so the store can be opened again after Reset.
    _file = std::make_unique<JsonStoreFile>(path, _accepts);
    _values = _file->Load();
    dirty = false;
}

void JsonStore::Reset() {
    _file.reset();
    _values = nlohmann::json::object();
    dirty = false;
}

JsonStore& JsonStore::Opened() {
    if (!_file) Open(DataFolder::Path() / _fileName);
    return *this;
}

nlohmann::json& JsonStore::Values() {
    return Opened()._values;
}

// The result points into the held values, so Open or Reset leaves it dangling.
const nlohmann::json* JsonStore::Find(const std::string& key) {
    nlohmann::json& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

JsonStoreFile& JsonStore::File() {
    return *Opened()._file;
}

}  // namespace engine
