#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The player's preferences: integers and texts by key, kept in memory and written
// to disk only by an explicit Save(). One process-wide store, one JSON file in the
// data folder ("preferences.json"). A key holds either an integer or a text; asking
// for the other kind gives the default.
class Preferences {
public:
    static constexpr const char* FILE_NAME = "preferences.json";

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes all values to disk. False when they could not be written (reported in
    // the log once); the values stay in memory and a later Save tries again.
    static bool Save();

    // Holds back every Save asked for while it lives and writes them as one save
    // when the outermost group ends, so that values that belong together (a
    // settlement, a purchase) reach the disk together or not at all.
    class SaveGroup {
    public:
        SaveGroup();
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
    };

    // Re-points the store at a file and loads it (tests, tools). Unsaved changes
    // of the previous file are dropped.
    static void Open(const std::filesystem::path& file);
    // Forgets everything in memory; the next use loads the data folder's file.
    static void Reset();
    // The file in use (resolving the default one if nothing is open yet).
    static std::filesystem::path FilePath();
};

}  // namespace engine
