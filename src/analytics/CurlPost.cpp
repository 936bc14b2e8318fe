/*
 * Checks collector URLs and posts batches over HTTP with libcurl. Transport bundles both for the
 * setup code: its service holds a CurlPost and calls Send with each batch and a flag that cuts the
 * post short. Send reuses one easy and one multi handle and blocks until the transfer ends, fails
 * or is cut. It returns a status only when an HTTP answer came; otherwise the status stays 0,
 * which AnalyticsSender treats as worth another try.
 */
#include "analytics/CurlPost.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "analytics/SendingAnalyticsService.h"

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer's body is not needed, but all of it must be claimed as handled: a smaller count makes
// libcurl fail the transfer.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

}  // namespace

AnalyticsTransport CurlPost::Transport() {
    AnalyticsTransport transport;
    transport.check = [](const std::string& url) { return Check(url); };
    transport.make = [](std::filesystem::path folder, std::filesystem::path outbox,
                        const std::string& url) -> std::unique_ptr<AnalyticsService> {
        auto post = std::make_shared<CurlPost>(url);
        // The handles make CurlPost uncopyable while std::function needs a copyable callable, so
        // the lambda shares ownership, and the post lives as long as the function does.
        return std::make_unique<SendingAnalyticsService>(
            std::move(folder), std::move(outbox),
            [post](const std::string& body, const std::atomic<bool>& abort) {
                return post->Send(body, abort);
            });
    };
    return transport;
}

std::string CurlPost::Check(const std::string& url) {
    GlobalInit();
    CURLU* parsed = curl_url();
    std::string why;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "it is not a URL";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host)
            why = "it names no host";
        else if (!scheme || (std::string(scheme) != "http" && std::string(scheme) != "https"))
            why = "it is neither http nor https";
        // curl_free accepts null, so this holds even when a part was not found.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return why;
}

CurlPost::CurlPost(std::string url) : _url(std::move(url)) {
    GlobalInit();
    _easy = curl_easy_init();
    _multi = curl_multi_init();
}

CurlPost::~CurlPost() {
    if (_multi) curl_multi_cleanup(_multi);
    if (_easy) curl_easy_cleanup(_easy);
}

AnalyticsSender::Answer CurlPost::Send(const std::string& body, const std::atomic<bool>& abort) {
    AnalyticsSender::Answer answer;
    if (!_easy || !_multi) {
        answer.error = "libcurl could not start";
        return answer;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/plain");
    // No "Expect: 100-continue" pause before a large body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_POST, 1L);
    // libcurl keeps the pointer and makes no copy, so body has to stay unchanged until the
    // transfer is over. The explicit size below spares it from looking for a terminating zero.
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, TIMEOUT_MS);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, Discard);

    // The multi interface, so that a hanging collector is let go of within a poll.
    CURLM* multi = _multi;
    curl_multi_add_handle(multi, _easy);
    int running = 1;
    CURLcode result = CURLE_OK;
    bool cut = false;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (!running) break;
        // Looked at after each round; the poll below waits 50 ms at most, so a raised flag is
        // noticed soon even when the network is silent.
        if (abort) {
            cut = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    int left = 0;
    // The outcome of the transfer comes as a message here; curl_multi_perform's own return value
    // tells only about the multi handle.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    if (cut) {
        answer.error = "cut short at exit";
    } else if (result != CURLE_OK) {
        answer.error = curl_easy_strerror(result);
    } else {
        // A 4xx or 5xx also lands here, since libcurl counts a complete HTTP answer as success
        // whatever its status.
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
    }
    // Taken out so that the next Send can add the handle again. The header list is freed after
    // that, as the transfer uses it until then.
    curl_multi_remove_handle(multi, _easy);
    curl_slist_free_all(headers);
    return answer;
}
