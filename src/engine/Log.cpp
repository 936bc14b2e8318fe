/*
 * Sends each line to standard error and then to the installed sinks, with the level methods
 * funnelling into Write. The shared state sits in function-local statics, built at first use, so
 * logging also works while other files' globals are being initialised.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
bool& StderrEnabled() {
    static bool enabled = true;
    return enabled;
}
LogLevel& StderrMinimum() {
    static LogLevel minimum = LogLevel::Info;
    return minimum;
}
int& NextId() {
    static int id = 1;
    return id;
}
}  // namespace

void Log::Info(const std::string& line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(const std::string& line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(const std::string& line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, const std::string& line) {
    // The switch and the minimum level apply to standard error alone; sinks receive lines of every
    // level.
    if (StderrEnabled() && level >= StderrMinimum()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // Iterating a copy also means a sink added during the call first hears the next line.
    auto sinks = Sinks();  // a sink may remove itself while called
    for (auto& s : sinks) s.sink(level, line);
}

int Log::AddSink(Sink sink) {
    // Ids count up from 1 and are not reused after removal.
    int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = Sinks();
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->id == id) {
            s.erase(it);
            return;
        }
}

void Log::SetStderrEnabled(bool enabled) {
    StderrEnabled() = enabled;
}

void Log::SetStderrMinimum(LogLevel level) {
    StderrMinimum() = level;
}

}  // namespace engine
