/*
 * Turns events into the JSON lines that the spool keeps and the collector receives. Constructing a
 * record settles the install's identifier, draws a fresh session identifier and claims a block of
 * event numbers through the save file. After that, Line stamps an event with these and takes its
 * number from memory. The platform name is shared by the whole process and read at each Line call,
 * so it has to be set before the first event that should carry it.
 */
#include "analytics/AnalyticsRecord.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/SaveFile.h"
#include "game/GlobalConstants.h"

namespace {

std::string& PlatformName() {
    static std::string name = "desktop";
    return name;
}

}  // namespace

const std::string& AnalyticsRecord::Platform() {
    return PlatformName();
}

void AnalyticsRecord::SetPlatform(const std::string& name) {
    PlatformName() = name;
}

const char* AnalyticsRecord::GameVersion() {
    return GlobalConstants::GAME_VERSION;
}

std::string AnalyticsRecord::RandomId() {
    std::random_device source;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight hexadecimal digits and the terminating zero; four such parts make the 32 digits.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    return id;
}

std::int64_t AnalyticsRecord::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

AnalyticsRecord::AnalyticsRecord() : _sessionId(RandomId()) {
    _installId = engine::SaveFile::GetString(INSTALL_ID_KEY, "");
    if (_installId.empty()) {
        _installId = RandomId();
        engine::SaveFile::SetString(INSTALL_ID_KEY, _installId);
    }
    StartLaunch();
}

void AnalyticsRecord::StartLaunch() {
    // The save file keeps 32-bit integers: two billion launches per install.
    const int launch = std::max(engine::SaveFile::GetInt(LAUNCHES_KEY, 0), 0);
    // The counter moves on before the block's first number is handed out. With 3 stored, 4 is
    // written and this launch numbers its events from 12884901888 up to, but not including,
    // 17179869184.
    engine::SaveFile::SetInt(LAUNCHES_KEY, launch < 2147483647 ? launch + 1 : launch);
    _nextSeq = std::int64_t{launch} * SEQ_PER_LAUNCH;
    _seqEnd = _nextSeq + SEQ_PER_LAUNCH;
}

std::int64_t AnalyticsRecord::NextSeq() {
    // A launch that uses up its block claims another one, which counts as one more launch.
    if (_nextSeq >= _seqEnd) StartLaunch();
    return _nextSeq++;
}

std::string AnalyticsRecord::Line(const std::string& eventName,
                                  const AnalyticsService::Parameters& parameters) {
    return Line(eventName, parameters, NowMs());
}

std::string AnalyticsRecord::Line(const std::string& eventName,
                                  const AnalyticsService::Parameters& parameters, std::int64_t eventTimeMs) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // A plain reference, not a structured binding: older compilers cannot capture those.
    for (const auto& parameter : parameters) {
        const std::string& name = parameter.first;
        std::visit([&](const auto& v) { line[name] = v; }, parameter.second);
    }
    // Set after the parameters, so a parameter that shares one of these names is overwritten
    // rather than written twice.
    line["event"] = eventName;
    line["event_time"] = eventTimeMs;
    line["install_id"] = _installId;
    line["session_id"] = _sessionId;
    line["event_seq"] = NextSeq();
    line["platform"] = Platform();
    line["game_version"] = GameVersion();
    // Invalid UTF-8 becomes the replacement character, where the default handler would throw. Line
    // breaks inside strings are escaped, which keeps the event on one line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
