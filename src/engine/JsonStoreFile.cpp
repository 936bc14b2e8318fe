/*
 * Loads and saves one JSON object per file without overwriting contents it could not read. Load
 * gives an empty object for a missing file; unreadable or rejected contents are first moved aside,
 * and if that fails, _saveBlocked makes later Save calls refuse. The block is set only by Load, so
 * Load has to come before Save.
 */
#include "engine/JsonStoreFile.h"

#include <system_error>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/BoundedJson.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Parses text into an object; returns why not when it cannot.
bool ParseObject(const std::string& text, nlohmann::json& out, std::string& why,
                 const JsonStoreFile::MemberCheck& accepts) {
    if (!BoundedJson::Parse(text, {JsonStoreFile::MAX_DEPTH, JsonStoreFile::MAX_VALUES}, out, why))
        return false;
    if (!out.is_object()) {
        why = "it does not hold an object of named values";
        return false;
    }
    // Only top-level members are checked; accepts has to look into nested values itself.
    for (auto it = out.begin(); it != out.end(); ++it)
        if (!accepts(it.value())) {
            why = "the value of \"" + it.key() + "\" has a type this store does not hold";
            return false;
        }
    return true;
}

}  // namespace

JsonStoreFile::JsonStoreFile(std::filesystem::path path, MemberCheck accepts)
    : _path(std::move(path)), _accepts(std::move(accepts)) {}

nlohmann::json JsonStoreFile::Load() {
    AtomicFile::ReadResult read = AtomicFile::Read(_path);
    if (read.status == AtomicFile::ReadStatus::Missing) return nlohmann::json::object();

    nlohmann::json parsed;
    std::string why = read.error;
    // ParseObject runs only after a successful read, so a failed read keeps read.error as the
    // reason, while a failed parse replaces it.
    if (read.status == AtomicFile::ReadStatus::Ok && ParseObject(read.contents, parsed, why, _accepts))
        return parsed;

    std::string moveError;
    std::filesystem::path aside = AtomicFile::KeepAside(_path, &moveError);
    // An empty path means the file could not be moved, and moveError then holds the reason.
    if (!aside.empty()) {
        Log::Warning(_path.filename().string() + " cannot be read: " + why + ". It is kept as " +
                     aside.filename().string() + " and its values start again from their defaults");
    } else {
        _saveBlocked = true;
        Log::Warning(_path.filename().string() + " cannot be read: " + why + "; " + moveError);
        DataFolder::ReportNotSaved(_path.string() +
                                   " is unreadable and cannot be moved aside, so it is left as it is");
    }
    return nlohmann::json::object();
}

bool JsonStoreFile::Save(const nlohmann::json& object) {
    if (_saveBlocked) {
        DataFolder::ReportNotSaved(_path.string() +
                                   " is unreadable and cannot be moved aside, so it is left as it is");
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent to create. The error code keeps create_directories from
    // throwing; if the folder is still missing, the write below fails and reports it.
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    // Invalid UTF-8 in a text value is replaced rather than failing the whole save.
    std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!AtomicFile::Write(_path, text, &error)) {
        DataFolder::ReportNotSaved(error);
        return false;
    }
    return true;
}

bool JsonStoreFile::FitsInt32(const nlohmann::json& v) {
    // Unsigned values go first because is_number_integer is true for them as well:
    // 18446744073709551615 read as long long would become -1 and pass the range test.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= 2147483647ull;
    if (v.is_number_integer()) {
        long long i = v.get<long long>();
        return i >= -2147483648ll && i <= 2147483647ll;
    }
    // Floating-point numbers end here, even whole ones such as 3.0.
    return false;
}

}  // namespace engine
