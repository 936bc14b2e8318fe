#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "analytics/AnalyticsRecord.h"
#include "analytics/AnalyticsService.h"

// The outbox: events on disk, one JSON object per line, each line as the collector
// takes it ({"level_number":1,"level_name":"01_level","event":"level_start",
// "event_time":1767225600250,"install_id":"…","session_id":"…","event_seq":0,…}).
// Events are buffered and appended to the file when an immediate send is asked for
// (and when the service goes away), so that a killed process loses nothing handed
// over. A sender takes batches from the front and removes them once the collector
// has them. The file is a spool of bounded size: when it would grow past its limit
// the oldest events are dropped (said once), and an append cut short (a full disk)
// (or the file-size limit) is taken back, so that no line is ever torn. The outbox
// lives below a folder (the data folder): no link below that folder is followed,
// and a file with more than one name (a hard link to a file elsewhere) is neither
// written nor read.
//
// The frame's thread only appends, and never waits for the sender: when the sender
// holds the file, the lines stay buffered and the sender appends them itself.
class JsonLinesAnalyticsService : public AnalyticsService {
public:
    // About 4,000 battles of events.
    static constexpr size_t MAX_SPOOL_BYTES = 1024 * 1024;
    static constexpr size_t MAX_DEAD_LETTER_BYTES = 256 * 1024;
    static constexpr const char* DEAD_LETTER_FILE = "dead-letter.jsonl";

    // The outbox at folder / relative (relative names a file, possibly in subfolders).
    JsonLinesAnalyticsService(std::filesystem::path folder, std::filesystem::path relative,
                              size_t maxBytes = MAX_SPOOL_BYTES);
    // The outbox file itself, in a folder that may be reached any way.
    explicit JsonLinesAnalyticsService(const std::filesystem::path& file, size_t maxBytes = MAX_SPOOL_BYTES);
    ~JsonLinesAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;
    void Clear() override;
    // Reads the install's identity and counts the launch now (at start, off the
    // frame's thread) rather than at the first event.
    void Prepare();

    const std::filesystem::path& FilePath() const { return _file; }
    std::filesystem::path DeadLetterPath() const { return _file.parent_path() / DEAD_LETTER_FILE; }
    // Lines waiting for the next send.
    std::string Pending() const;

    // Lines from the front of the file, whole ones only: at most maxEvents of them
    // and maxBytes (but always one, however long).
    struct Batch {
        std::string text;
        size_t events = 0;
        bool Empty() const { return events == 0; }
    };
    Batch Head(size_t maxEvents, size_t maxBytes);
    // Takes a batch from Head off the file (what of it is still there: the limit
    // may have dropped some of its lines meanwhile).
    void Remove(const Batch& batch);
    // Moves a batch the collector keeps refusing into the dead-letter file beside
    // the outbox (bounded too, its oldest lines dropped).
    void DeadLetter(const Batch& batch);
    // The sender's side: appends what the frame's thread left buffered.
    void AppendPending();
    // Called after every append (the sender's wake-up).
    void SetOnAppended(std::function<void()> hook) { _onAppended = std::move(hook); }

private:
    // With the file held: appends `_pending`, trimming to the limit when mayTrim.
    // False when it was left buffered for the sender (over the limit, !mayTrim).
    bool WritePendingLocked(bool mayTrim);
    // The folder the outbox is in, reached from the top folder one name at a time
    // (each made when missing) without following a link; -1 and why when it cannot be.
    int OpenFolder(std::string& why);
    int OpenSpool(int folder, std::string& why);
    bool Append(int fd, const std::string& text, std::string& why);
    bool ReplaceKeepingNewest(int folder, const std::string& current, const std::string& added,
                              std::string& why);
    void ReportFailureOnce(const std::string& why);
    // A whole file of the outbox's folder, opened without following a link; an absent
    // one reads as empty. False (and why) when it cannot be read.
    static bool ReadIn(int folder, const std::string& name, std::string& out, std::string& why);
    std::string SpoolName() const { return _relative.filename().string(); }

    std::filesystem::path _folder;
    std::filesystem::path _relative;
    std::filesystem::path _file;
    size_t _maxBytes;
    std::unique_ptr<AnalyticsRecord> _record;  // made at the first event: it reads the save file
    mutable std::mutex _pendingMutex;          // held only to add or take lines
    std::string _pending;
    std::mutex _fileMutex;  // held around every read and write of the file
    std::function<void()> _onAppended;
    // Set by a sender: trimming (a rewrite of the whole file) is left to its thread,
    // unless this much waits because the sender is held up in a post.
    static constexpr size_t MAX_PENDING_BYTES = 64 * 1024;
    bool _trimOnSender = false;
    bool _failureReported = false;
    bool _dropReported = false;
    bool _deadLetterReported = false;

    friend class SendingAnalyticsService;
};
