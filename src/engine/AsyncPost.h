#pragma once
#include <functional>
#include <string>

namespace engine {

// Posting text to a web address without waiting for the answer, where the
// platform has a way to (a browser's fetch): the platform calls back on the
// frame's thread once the answer is in.
class AsyncPost {
public:
    virtual ~AsyncPost() = default;

    // Empty when url can be posted to; else why not (said without the URL, which
    // may carry a password).
    virtual std::string Check(const std::string& url) const = 0;
    // Posts body to url as a "simple" request (text/plain, no headers of ours);
    // answered(status) follows, status 0 when no answer came.
    virtual void Post(const std::string& url, const std::string& body,
                      std::function<void(int status)> answered) = 0;
    // Calls then once, ms milliseconds from now.
    virtual void After(double ms, std::function<void()> then) = 0;
    // Monotonic milliseconds.
    virtual double NowMs() const = 0;
    // When the page goes away for good, lastWords() (if not empty) is sent to url
    // in a way that outlives it. An empty lastWords stops that.
    virtual void OnLeaving(const std::string& url, std::function<std::string()> lastWords) = 0;
};

}  // namespace engine
