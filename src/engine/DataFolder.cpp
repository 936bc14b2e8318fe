/*
 * Settles which folder holds the player's progress, creates it and tells whether it can be
 * written. A folder given to SetPath wins over the default; Path resolves the choice on first use
 * and keeps the answer in one process-wide state until SetPath or Reset clears it. EnsureWritable
 * tests that folder and passes a failure on to ReportNotSaved.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/Knobs.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* FOLDER_NAME = "krovela";

struct State {
    std::optional<std::filesystem::path> chosen;
    std::optional<std::filesystem::path> resolved;
    bool reported = false;
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable HOME (services, stripped environments): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no suggested size, hence the fallback. The entry's strings live
    // in this buffer, so the folder must be copied into the returned path before the buffer goes.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also gives 0, but leaves found null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

void CreateFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure shows up when the folder is first written; EnsureWritable reports it.
}

}  // namespace

// With XDG_DATA_HOME at /data this is /data/krovela; with only a home of /home/user it is
// /home/user/.local/share/krovela. Without either it is the hidden .krovela in the working
// directory.
std::filesystem::path DataFolder::DefaultPath() {
    const char* xdg = Knobs::Get("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and are ignored.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / FOLDER_NAME;
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return std::filesystem::current_path() / (std::string(".") + FOLDER_NAME);
    return home / ".local" / "share" / FOLDER_NAME;
}

std::filesystem::path DataFolder::Path() {
    State& s = GetState();
    if (!s.resolved) {
        s.resolved = s.chosen ? *s.chosen : DefaultPath();
        CreateFolder(*s.resolved);
    }
    return *s.resolved;
}

// Creates nothing yet: the next Path call does. Clearing the flag lets a failure of the new folder
// be reported too.
void DataFolder::SetPath(const std::filesystem::path& path) {
    State& s = GetState();
    s.chosen = path;
    s.resolved.reset();
    s.reported = false;
}

void DataFolder::Reset() {
    State& s = GetState();
    s.chosen.reset();
    s.resolved.reset();
    s.reported = false;
}

// Empty when the folder can take files, otherwise a phrase that reads on after the folder's name,
// as EnsureWritable joins them. It finds out by really creating the folder and a file in it.
std::string DataFolder::WhyCannotHold(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct stat info {};
    // A link to a folder is a folder: the player may keep progress anywhere.
    if (::stat(folder.c_str(), &info) != 0)
        return std::string("it does not exist and cannot be created (") +
               (ec ? ec.message() : std::string(std::strerror(errno))) + ")";
    if (!S_ISDIR(info.st_mode)) {
        const char* kind = S_ISREG(info.st_mode)    ? "file"
                           : S_ISFIFO(info.st_mode) ? "named pipe"
                           : S_ISSOCK(info.st_mode) ? "socket"
                                                    : "device";
        return std::string("it is a ") + kind + ", not a folder";
    }
    // mkstemp writes the unique name over the X's in place, so it needs a writable string, and it
    // never opens a file that already exists.
    std::string probe = (folder / ".krovela-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string("it cannot be written (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

bool DataFolder::EnsureWritable() {
    const std::filesystem::path folder = Path();
    const std::string why = WhyCannotHold(folder);
    if (why.empty()) return true;
    ReportNotSaved("the data folder " + folder.string() + " " + why);
    return false;
}

// Logs only the first reason; later ones are dropped until SetPath or Reset clears the flag.
void DataFolder::ReportNotSaved(const std::string& reason) {
    State& s = GetState();
    if (s.reported) return;
    s.reported = true;
    Log::Error("progress will not be saved: " + reason +
               "; the game goes on, but everything won or bought in this session is lost when it quits");
}

bool DataFolder::NotSavedReported() {
    return GetState().reported;
}

}  // namespace engine
