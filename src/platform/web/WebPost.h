#pragma once
#include "engine/AsyncPost.h"

namespace platform {

// The browser's posts: fetch with keepalive (a post outlives a closing page),
// timers, and navigator.sendBeacon on pagehide. fetch's keepalive and sendBeacon
// both take at most 64 KiB in flight.
class WebPost : public engine::AsyncPost {
public:
    WebPost() = default;
    ~WebPost() override;
    WebPost(const WebPost&) = delete;
    WebPost& operator=(const WebPost&) = delete;

    std::string Check(const std::string& url) const override;
    void Post(const std::string& url, const std::string& body,
              std::function<void(int status)> answered) override;
    void After(double ms, std::function<void()> then) override;
    double NowMs() const override;
    void OnLeaving(const std::string& url, std::function<std::string()> lastWords) override;
};

}  // namespace platform
