#pragma once
#include <atomic>
#include <string>

#include "analytics/AnalyticsSender.h"
#include "analytics/AnalyticsTransport.h"

typedef void CURL;
typedef void CURLM;

// Posts a batch to the collector with libcurl, as a "simple" request (POST,
// text/plain, no headers of our own) on one reused connection. One thread only.
class CurlPost {
public:
    static constexpr long CONNECT_TIMEOUT_MS = 5000;
    static constexpr long TIMEOUT_MS = 15000;

    // Empty when the URL can be posted to; else why not (said without the URL,
    // which may carry a password).
    static std::string Check(const std::string& url);
    // Posting with libcurl on a sender thread (SendingAnalyticsService).
    static AnalyticsTransport Transport();

    explicit CurlPost(std::string url);
    ~CurlPost();
    CurlPost(const CurlPost&) = delete;
    CurlPost& operator=(const CurlPost&) = delete;

    AnalyticsSender::Answer Send(const std::string& body, const std::atomic<bool>& abort);

private:
    std::string _url;
    CURL* _easy = nullptr;
    CURLM* _multi = nullptr;  // keeps the connection between posts
};
