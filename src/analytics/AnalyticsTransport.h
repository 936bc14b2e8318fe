#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "analytics/AnalyticsService.h"

// How a platform posts to the analytics collector: its check of a URL and the
// service that sends the outbox there. The desktop's is libcurl on a sender
// thread (CurlPost::Transport), the page's the browser's fetch
// (PageAnalyticsService::Transport); one with neither keeps the events on the device.
struct AnalyticsTransport {
    // Empty when the URL can be posted to; else why not.
    std::function<std::string(const std::string& url)> check;
    std::function<std::unique_ptr<AnalyticsService>(std::filesystem::path folder,
                                                    std::filesystem::path outbox, const std::string& url)>
        make;

    explicit operator bool() const { return check && make; }
};
