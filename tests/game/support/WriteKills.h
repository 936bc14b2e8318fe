#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/AtomicFile.h"

namespace write_kills {

// While it lives, every atomic write from the n-th on (counting from 0) is
// abandoned right before its rename, as a kill at that write would leave it; the
// writes asked for are counted. Without a limit nothing is abandoned.
class KillFrom {
public:
    static constexpr int NEVER = 1 << 30;
    explicit KillFrom(int n = NEVER) : _state(std::make_shared<State>()) {
        _state->killFrom = n;
        auto state = _state;
        engine::AtomicFile::SetBeforeRenameHook(
            [state](const std::filesystem::path&) { return state->writes++ < state->killFrom; });
    }
    ~KillFrom() { engine::AtomicFile::SetBeforeRenameHook(nullptr); }
    KillFrom(const KillFrom&) = delete;
    KillFrom& operator=(const KillFrom&) = delete;
    int Writes() const { return _state->writes; }

private:
    struct State {
        int killFrom = NEVER;
        int writes = 0;
    };
    std::shared_ptr<State> _state;
};

// What a restarted game would find in the file: its values, or null when absent.
inline nlohmann::json OnDisk(const std::filesystem::path& file) {
    engine::AtomicFile::ReadResult read = engine::AtomicFile::Read(file);
    if (read.status != engine::AtomicFile::ReadStatus::Ok) return nullptr;
    return nlohmann::json::parse(read.contents, nullptr, false);
}

}  // namespace write_kills
