#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/JsonStoreFile.h"

namespace engine {

// The one open store of its kind (the preferences, the save file): its file and its
// values, opened at first use as `fileName` in the data folder, or from the path
// given to Open.
class JsonStore {
public:
    JsonStore(std::string fileName, JsonStoreFile::MemberCheck accepts);

    void Open(const std::filesystem::path& path);
    // Forgets the open file and its values; the next use opens the data folder's.
    void Reset();

    // The values, opening the store at first use.
    nlohmann::json& Values();
    const nlohmann::json* Find(const std::string& key);
    JsonStoreFile& File();

    // Changes not yet written (for a store that saves when asked).
    bool dirty = false;

private:
    JsonStore& Opened();

    std::string _fileName;
    JsonStoreFile::MemberCheck _accepts;
    std::unique_ptr<JsonStoreFile> _file;
    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace engine
