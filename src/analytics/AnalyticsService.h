#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Where gameplay events go. The game hands every event over with its parameters
// in order and asks for an immediate send. A service that talks to a remote
// collector takes its key from its own setting (environment or save file) and
// never puts it in the log or in an event.
class AnalyticsService {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    virtual ~AnalyticsService() = default;
    // Buffers one event.
    virtual void ReportEvent(const std::string& eventName, const Parameters& parameters) = 0;
    // Sends (writes out) every buffered event now.
    virtual void SendImmediately() = 0;
    void Flush() { SendImmediately(); }
    // Forgets every event not yet sent (the player stopped sharing).
    virtual void Clear() {}

    // The service in use; the JSON-lines file in the data folder unless another was installed.
    static AnalyticsService& Current();
    // Installs a service (tests, other back ends); none restores the default on next use.
    static void SetCurrent(std::unique_ptr<AnalyticsService> service);
};
