#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The player's data folder: $XDG_DATA_HOME/krovela, or ~/.local/share/krovela
// when that variable is unset or not absolute. A command-line option may point
// it elsewhere. Stores resolve their files here the first time they are used.
class DataFolder {
public:
    // The folder in use; resolved (and created when missing) on first call.
    static std::filesystem::path Path();
    // Points the folder elsewhere (command line, tests); it is created when missing.
    static void SetPath(const std::filesystem::path& path);
    // Forgets an explicit path: the next Path() resolves the default again.
    static void Reset();
    // Where the folder lives when nobody chose one.
    static std::filesystem::path DefaultPath();

    // Why a folder cannot hold progress ("it is a file, not a folder", ...), or
    // empty when it can. It is created when missing, and a file is made in it
    // and removed again: only a write tells (permissions, read-only disks, root).
    static std::string WhyCannotHold(const std::filesystem::path& folder);
    // True when files can be written into the folder (it is created first).
    // The first failure is reported in the log; the game runs on without saving.
    static bool EnsureWritable();
    // Reports, once per process and folder, that progress cannot be kept.
    static void ReportNotSaved(const std::string& reason);
    static bool NotSavedReported();
};

}  // namespace engine
