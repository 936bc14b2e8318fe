#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "analytics/AnalyticsService.h"
#include "engine/DataFolder.h"
#include "engine/Preferences.h"
#include "engine/SaveFile.h"

// For tests that touch saved progress: a fresh, empty data folder in the system's
// temporary folder for as long as it lives; the stores and the analytics service
// forget what they held, before and after. Removed with everything in it.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "krovela-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp",
                                                    std::error_code(errno, std::generic_category()));
        _path = pattern;
        engine::DataFolder::SetPath(_path);
        ForgetStores();
    }
    ~TempDataFolder() {
        ForgetStores();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // A restart of the game: only what is on disk remains.
    static void Restart() {
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
    }

private:
    static void ForgetStores() {
        Restart();
        AnalyticsService::SetCurrent(nullptr);
    }
    std::filesystem::path _path;
};
