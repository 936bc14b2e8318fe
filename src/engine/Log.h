#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain text log lines, to standard error and to any sink a test installs.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard error output can be switched off (quiet tests, headless benchmarks).
    static void SetStderrEnabled(bool enabled);
    // Only lines of this level and above reach standard error (headless runs keep
    // their output for their own report, but never hide a warning).
    static void SetStderrMinimum(LogLevel level);
};

}  // namespace engine
