#pragma once
#include <filesystem>
#include <string>

namespace engine {

// A typed key-value save file ("save.json" in the data folder): booleans,
// integers, floats and texts, each read with a default for when the key is absent
// or holds another type. Every Set writes the file at once; false means it could
// not be written (reported in the log once) and the value is kept in memory only.
class SaveFile {
public:
    static constexpr const char* FILE_NAME = "save.json";

    static bool HasKey(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool SetBool(const std::string& key, bool value);
    static bool SetInt(const std::string& key, int value);
    // Non-finite values have no JSON form and are refused (false, nothing stored).
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);

    // Re-points the save file (tests, tools) and loads it.
    static void Open(const std::filesystem::path& file);
    // Forgets everything in memory; the next use loads the data folder's file.
    static void Reset();
    static std::filesystem::path FilePath();
};

}  // namespace engine
