#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// One JSON object of named values kept in one file, the shared ground of the
// preferences store and the save file. A missing file reads as no values. A file
// that cannot be read, is not JSON or does not have the expected shape reads as no
// values too, and is kept aside under a new name so that the next save does not
// destroy what may still be recovered from it.
class JsonStoreFile {
public:
    // Tells whether one member of the object is a value this store can hold.
    using MemberCheck = std::function<bool(const nlohmann::json& value)>;
    // Deeper or larger documents are refused before they are built: no store
    // nests at all, and none holds more than a few dozen values.
    static constexpr int MAX_DEPTH = 16;
    static constexpr std::size_t MAX_VALUES = 100000;
    // A JSON number that is a whole 32-bit signed integer.
    static bool FitsInt32(const nlohmann::json& value);

    JsonStoreFile(std::filesystem::path path, MemberCheck accepts);

    // The values on disk, or an empty object (see above).
    nlohmann::json Load();
    // Writes the object atomically. False (and a log line, once) when it could not.
    bool Save(const nlohmann::json& object);

    const std::filesystem::path& Path() const { return _path; }
    // An unreadable file could not be moved aside: saving would overwrite it, so
    // this store keeps its values in memory only.
    bool SaveBlocked() const { return _saveBlocked; }

private:
    std::filesystem::path _path;
    MemberCheck _accepts;
    bool _saveBlocked = false;
};

}  // namespace engine
