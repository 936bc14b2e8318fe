#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary
// file in the same folder, is flushed to the disk and then renamed over the old
// file, so that a crash at any moment leaves either the old or the new contents.
class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string contents;
        std::string error;  // why it failed, for the log
    };
    // Files larger than this are not read (a store never grows that big).
    static constexpr std::size_t MAX_READ_BYTES = 64u * 1024u * 1024u;

    static ReadResult Read(const std::filesystem::path& path);
    // True when the new contents are in place. On failure the old file is untouched
    // and error (when given) says why.
    static bool Write(const std::filesystem::path& path, std::string_view contents,
                      std::string* error = nullptr);
    // The same inside an open folder, for a caller that reached the folder without
    // following links: name is one file name in it, shownAs the path for messages
    // and hooks.
    static bool WriteIn(int folder, const std::string& name, const std::filesystem::path& shownAs,
                        std::string_view contents, std::string* error = nullptr);
    // Moves an unreadable file out of the way as "<name>.corrupt-<UTC timestamp>"
    // (with a counter when that name is taken). Returns the new path, or an empty
    // path when it could not be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& path, std::string* error = nullptr);
    static std::filesystem::path KeepAsideIn(int folder, const std::string& name,
                                             const std::filesystem::path& shownAs,
                                             std::string* error = nullptr);
    // What is at the path, found without opening it: "missing", "file", "folder",
    // "symbolic link", "named pipe", "socket" or "device".
    static std::string KindOf(const std::filesystem::path& path);
    static std::string KindOfIn(int folder, const std::string& name);
    // The temporary file a write of path goes through (a fresh name beside it is
    // used instead when something that cannot be removed stands there).
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // Test hook: runs after the temporary file is written and flushed, right before
    // the rename. Returning false abandons the write as a crash at that point would.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& temporary)>;
    static void SetBeforeRenameHook(BeforeRenameHook hook);

    // Runs after a file was put in place (Write) or moved aside (KeepAside). A
    // platform that keeps files in memory until it copies them to lasting storage
    // (a browser page's IndexedDB) copies them then.
    using ChangedHook = std::function<void(const std::filesystem::path& path)>;
    static void SetChangedHook(ChangedHook hook);
    // Tells the changed hook of a file changed in place (an append) by its owner.
    static void ReportChanged(const std::filesystem::path& path);
};

}  // namespace engine
