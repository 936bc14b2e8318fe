/*
 * Spools analytics events as JSON lines in a file of limited size and serves batches from its
 * front. ReportEvent only adds to a buffer in memory; SendImmediately, AppendPending, Head and
 * Remove carry the buffer over to the file's end. Head copies lines without taking them off, and
 * Remove or DeadLetter does that once the batch's fate is known. _fileMutex guards the files and
 * _pendingMutex the buffer; where both are held, the file's is taken first. Paths below the data
 * folder are opened through folder descriptors, without following links.
 */
#include "analytics/JsonLinesAnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "analytics/AnalyticsSharing.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

// Closes a descriptor when it goes.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        // A failed open leaves a negative number here, and there is nothing to close.
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// Whole lines from the front of text until what is left fits in keep bytes.
size_t CutToFit(const std::string& text, size_t keep) {
    // For lines of 3, 5 and 3 bytes and a keep of 8, the first line goes and 8 bytes stay; with a
    // keep of 7 the second goes too. A last line without a newline is dropped whole, never split.
    size_t cut = 0;
    while (text.size() - cut > keep) {
        const size_t end = text.find('\n', cut);
        cut = end == std::string::npos ? text.size() : end + 1;
    }
    return cut;
}

}  // namespace

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path folder,
                                                     std::filesystem::path relative, size_t maxBytes)
    : _folder(std::move(folder)),
      _relative(std::move(relative)),
      _file(_folder / _relative),
      _maxBytes(maxBytes) {}

JsonLinesAnalyticsService::JsonLinesAnalyticsService(const std::filesystem::path& file, size_t maxBytes)
    : JsonLinesAnalyticsService(file.parent_path(), file.filename(), maxBytes) {}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
    std::lock_guard file(_fileMutex);
    // The last chance for buffered lines, so the file may be rewritten here even where that is
    // otherwise left to the sender.
    WritePendingLocked(true);
}

void JsonLinesAnalyticsService::ReportEvent(const std::string& eventName, const Parameters& parameters) {
    // A player who said no keeps nothing here either.
    if (!AnalyticsSharing::Recording()) return;
    // _record has no lock of its own: ReportEvent and Prepare must be called from the same thread.
    if (!_record) _record = std::make_unique<AnalyticsRecord>();
    // Built before the lock is taken, so another thread waits for the buffer no longer than the
    // append takes.
    std::string line = _record->Line(eventName, parameters);
    std::lock_guard lock(_pendingMutex);
    _pending += line;
}

void JsonLinesAnalyticsService::Prepare() {
    // Does the save-file work of a new record ahead of the first event. A player who said no gets
    // no identifier made here.
    if (!_record && AnalyticsSharing::Recording()) _record = std::make_unique<AnalyticsRecord>();
}

std::string JsonLinesAnalyticsService::Pending() const {
    std::lock_guard lock(_pendingMutex);
    return _pending;
}

void JsonLinesAnalyticsService::SendImmediately() {
    {
        // Only tries the lock, so the caller does not wait while another thread reads or rewrites
        // the file.
        std::unique_lock file(_fileMutex, std::try_to_lock);
        // The sender holds the file: it appends these itself before it lets go.
        if (file.owns_lock()) WritePendingLocked(!_trimOnSender);
    }
    // Runs after the file lock is released, so the callback can lead to calls that take it. It is
    // called even when the lines are still in the buffer.
    if (_onAppended) _onAppended();
}

void JsonLinesAnalyticsService::AppendPending() {
    std::lock_guard file(_fileMutex);
    WritePendingLocked(true);
}

void JsonLinesAnalyticsService::Clear() {
    // Held to the end: a writer that has already swapped the buffer out finishes first, and its
    // lines are then deleted with the file.
    std::lock_guard file(_fileMutex);
    {
        std::lock_guard lock(_pendingMutex);
        _pending.clear();
    }
    std::string why;
    Descriptor folder(OpenFolder(why));
    if (folder.fd < 0) return;
    // Only plain files are deleted; a folder or a link under either name is left alone.
    for (const std::string& name : {SpoolName(), std::string(DEAD_LETTER_FILE)})
        if (engine::AtomicFile::KindOfIn(folder.fd, name) == "file") ::unlinkat(folder.fd, name.c_str(), 0);
}

// The caller must hold _fileMutex. False means just one thing: the lines went back into the buffer
// because the file needs a rewrite that this caller may not do. True also covers an empty buffer
// and a failure that lost the lines.
bool JsonLinesAnalyticsService::WritePendingLocked(bool mayTrim) {
    std::string pending;
    {
        std::lock_guard lock(_pendingMutex);
        // Takes the lines out in one step, so events reported during the slow file work gather in
        // an empty buffer without waiting.
        pending.swap(_pending);
    }
    if (pending.empty()) return true;
    std::string why;
    Descriptor folder(OpenFolder(why));
    Descriptor spool(folder.fd < 0 ? -1 : OpenSpool(folder.fd, why));
    const int fd = spool.fd;
    struct stat info {};
    if (fd < 0) {
        ReportFailureOnce(why);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ReportFailureOnce("it is not a regular file");
    } else if (info.st_nlink != 1) {
        // Another name shares the file, maybe outside the data folder.
        ReportFailureOnce("it has " + std::to_string(info.st_nlink) + " names (a hard link), not one");
    } else if (static_cast<size_t>(info.st_size) + pending.size() > _maxBytes) {
        // Once the lines reach MAX_PENDING_BYTES the rewrite happens here after all, which bounds
        // the buffer when no sender comes round.
        if (!mayTrim && pending.size() < MAX_PENDING_BYTES) {
            // Rewriting the whole file is the sender's work, off the frame's thread.
            std::lock_guard lock(_pendingMutex);
            // In front, because events reported since the swap are newer and the spool is kept in
            // order of age.
            _pending.insert(0, pending);
            return false;
        }
        std::string current(static_cast<size_t>(info.st_size), '\0');
        const bool read =
            ::pread(fd, current.data(), current.size(), 0) == static_cast<ssize_t>(current.size());
        if (!read || !ReplaceKeepingNewest(folder.fd, current, pending, why))
            ReportFailureOnce(read ? why : std::strerror(errno));
    } else if (!Append(fd, pending, why)) {
        // Back to where the file was: the next event starts on a line of its own.
        if (::ftruncate(fd, info.st_size) != 0) why += "; the cut line could not be taken back";
        ReportFailureOnce(why);
    } else {
        // A page's folder lives in memory until it is copied to lasting storage.
        engine::AtomicFile::ReportChanged(_file);
    }
    // Sent or not, the buffer does not grow without end.
    return true;
}

// Returns a descriptor that the caller must close, or -1 with why filled in. It goes down one
// folder at a time, each opened relative to the one before; for analytics/events.jsonl that is the
// data folder, then analytics inside it.
int JsonLinesAnalyticsService::OpenFolder(std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    int folder = ::open(_folder.empty() ? "." : _folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        why = std::strerror(errno);
        return -1;
    }
    for (const std::filesystem::path& part : _relative.parent_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        ::mkdirat(folder, name.c_str(), 0755);
        // The result of mkdirat is not looked at: the folder usually exists already, and a real
        // failure shows up in this open.
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) {
            const std::string kind = engine::AtomicFile::KindOfIn(folder, name);
            why = kind == "folder" || kind == "unknown" ? name + ": " + std::strerror(errno)
                                                        : name + " is a " + kind + ", not a folder";
            ::close(folder);
            return -1;
        }
        ::close(folder);
        // The parent could be closed only now, since the inner folder was looked up through it.
        folder = inner;
    }
    return folder;
}

int JsonLinesAnalyticsService::OpenSpool(int folder, std::string& why) {
    const std::string name = SpoolName();
    // A pipe, a folder or a link in the spool's place is moved aside, not opened
    // (a pipe would wait for a reader forever).
    const std::string kind = engine::AtomicFile::KindOfIn(folder, name);
    if (kind != "missing" && kind != "file") {
        std::string moveError;
        const std::filesystem::path aside = engine::AtomicFile::KeepAsideIn(folder, name, _file, &moveError);
        if (aside.empty()) {
            why = "it is a " + kind + " and cannot be moved aside (" + moveError + ")";
            return -1;
        }
        engine::Log::Warning(name + " was a " + kind + ", not a file; it is kept as " +
                             aside.filename().string() + " and a new spool begins");
    }
    // The name may have changed hands since its kind was read, so the flags guard the open too:
    // O_NOFOLLOW refuses a link and O_NONBLOCK keeps a pipe from stalling it. O_APPEND puts writes
    // at the end, and read access is needed for the pread that precedes a rewrite.
    const int fd =
        ::openat(folder, name.c_str(),
                 O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) why = std::strerror(errno);
    return fd;
}

bool JsonLinesAnalyticsService::Append(int fd, const std::string& text, std::string& why) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than it was offered, so the loop goes on from where it
        // stopped.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Joins the old text and the new lines, then writes back the newest part. With a limit of 4000
// bytes at most 3000 stay, which leaves room for 1000 bytes of events before the next rewrite. The
// new lines sit at the end and so are the last to be dropped.
bool JsonLinesAnalyticsService::ReplaceKeepingNewest(int folder, const std::string& current,
                                                     const std::string& added, std::string& why) {
    std::string all = current + added;
    // Whole lines go from the front until the rest fills three quarters of the
    // limit, so that the file is rewritten once in a while, not on every event.
    const size_t cut = CutToFit(all, _maxBytes / 4 * 3);
    if (!_dropReported)
        engine::Log::Warning("the analytics spool " + _file.string() + " reached its limit of " +
                             std::to_string(_maxBytes) +
                             " bytes; the oldest events are dropped to make room");
    _dropReported = true;
    return engine::AtomicFile::WriteIn(folder, SpoolName(), _file, std::string_view(all).substr(cut), &why);
}

void JsonLinesAnalyticsService::ReportFailureOnce(const std::string& why) {
    if (!_failureReported)
        engine::Log::Warning("analytics events cannot be recorded in " + _file.string() + ": " + why +
                             "; they are dropped");
    _failureReported = true;
}

bool JsonLinesAnalyticsService::ReadIn(int folder, const std::string& name, std::string& out,
                                       std::string& why) {
    out.clear();
    Descriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (file.fd < 0) {
        // No file yet is an empty spool, not a failure.
        if (errno == ENOENT) return true;
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        return false;
    }
    // What has a name outside the data folder too is not ours to send.
    if (info.st_nlink != 1) {
        why = "it has " + std::to_string(info.st_nlink) + " names (a hard link), not one";
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(file.fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        // The file ended earlier than its size said, or could not be read further; what was read
        // so far is kept.
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return true;
}

JsonLinesAnalyticsService::Batch JsonLinesAnalyticsService::Head(size_t maxEvents, size_t maxBytes) {
    std::lock_guard file(_fileMutex);
    // Buffered lines go to the file first, so the batch can include events that SendImmediately
    // had to leave behind.
    WritePendingLocked(true);
    Batch batch;
    std::string all, why;
    Descriptor folder(OpenFolder(why));
    if (folder.fd < 0 || !ReadIn(folder.fd, SpoolName(), all, why)) return batch;
    size_t end = 0;
    while (batch.events < maxEvents && end < all.size()) {
        const size_t newline = all.find('\n', end);
        // A line still being written (no newline yet) is not taken.
        if (newline == std::string::npos) break;
        // The first line is taken whatever its length, or one oversized event would block the
        // spool for good. After that newline + 1 is the batch's size with this line: with a limit
        // of 100 and lines of 60 and 50 bytes, 110 is too much and only the first goes.
        if (batch.events > 0 && newline + 1 > maxBytes) break;
        end = newline + 1;
        ++batch.events;
    }
    batch.text = all.substr(0, end);
    return batch;
}

void JsonLinesAnalyticsService::Remove(const Batch& batch) {
    if (batch.Empty()) return;
    std::lock_guard file(_fileMutex);
    std::string all, why;
    Descriptor folder(OpenFolder(why));
    if (folder.fd < 0 || !ReadIn(folder.fd, SpoolName(), all, why)) return;
    // Every line is one of a kind (install and event number), so the batch's last
    // line says where it ends even when the limit took lines off its front.
    size_t cut = batch.text.size();
    // Usually the batch still lies at the front and its size is the cut. Otherwise its last line
    // is searched for: if a batch of lines a and b meets a file that now holds b and c, the cut
    // falls after b and c stays.
    if (all.compare(0, batch.text.size(), batch.text) != 0) {
        // Starts two from the end to skip the batch's own final newline and find the one before
        // its last line. A batch of one line has none, and the whole text is that line.
        const size_t lastStart = batch.text.rfind('\n', batch.text.size() - 2);
        const std::string last = batch.text.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
        size_t at = 0;
        if (all.compare(0, last.size(), last) != 0) {
            // The newline in front ties the match to the start of a line; the step after it moves
            // past that newline.
            at = all.find("\n" + last);
            if (at == std::string::npos) return;  // already dropped by the limit
            ++at;
        }
        cut = at + last.size();
    }
    if (!engine::AtomicFile::WriteIn(folder.fd, SpoolName(), _file, std::string_view(all).substr(cut), &why))
        ReportFailureOnce(why);
    // Events reported during the rewrite found the file locked and stayed in the buffer; they are
    // appended now.
    WritePendingLocked(true);
}

// Copies the batch to the dead-letter file before taking it out of the spool, so a process that
// stops in between leaves it in both places rather than in neither. A copy that cannot be written
// is logged, and the batch still leaves the spool.
void JsonLinesAnalyticsService::DeadLetter(const Batch& batch) {
    if (batch.Empty()) return;
    {
        std::lock_guard file(_fileMutex);
        std::string current, why;
        Descriptor folder(OpenFolder(why));
        if (folder.fd >= 0) {
            ReadIn(folder.fd, DEAD_LETTER_FILE, current, why);
            const std::string all = current + batch.text;
            // The dead-letter file has a limit of its own; the oldest refused events go first.
            const size_t cut = CutToFit(all, MAX_DEAD_LETTER_BYTES);
            if (!engine::AtomicFile::WriteIn(folder.fd, DEAD_LETTER_FILE, DeadLetterPath(),
                                             std::string_view(all).substr(cut), &why))
                engine::Log::Warning("the refused analytics batch cannot be kept in " +
                                     DeadLetterPath().string() + ": " + why);
        }
        if (!_deadLetterReported)
            engine::Log::Warning("the analytics collector refused a batch of " +
                                 std::to_string(batch.events) + " events five times; it is kept in " +
                                 DeadLetterPath().string() + " and the events after it go on");
        _deadLetterReported = true;
    }
    // Remove takes the file lock itself, so the block above has to let go of it first.
    Remove(batch);
}
