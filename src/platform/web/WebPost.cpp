/*
 * Sends HTTP posts through the page's fetch, runs one-shot timers and gives a leaving page a last
 * text to send. A post's callback waits in a map under a number; JavaScript hands the number back
 * with the status, and the callback is taken out and run. The last text goes the other way: the
 * pagehide listener asks C++ for it at that moment. This state is file-wide, so WebPost objects
 * share it.
 */
#include "platform/web/WebPost.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <map>
#include <utility>

namespace {

// What the browser will call back, by the number it was handed.
std::map<int, std::function<void(int)>> g_answers;
int g_lastPost = 0;
std::function<std::string()> g_lastWords;
// Holds the text after krovela_post_last_words returns, because JavaScript still reads it through
// the bare pointer.
std::string g_leavingText;

// clang-format off
EM_JS(int, krovela_post_url_ok, (const char* url), {
    try {
        const u = new URL(UTF8ToString(url));
        return (u.protocol == 'http:' || u.protocol == 'https:') && u.host.length > 0 ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// A string body is sent as text/plain and no header of ours is added: no pre-flight.
EM_JS(void, krovela_post, (int id, const char* url, const char* body, int length), {
    const answer = function(status) { Module['_krovela_post_answer'](id, status); };
    fetch(UTF8ToString(url), {method: 'POST', body: UTF8ToString(body, length), keepalive: true,
                              credentials: 'omit'})
        .then(function(r) { answer(r.status); }, function() { answer(0); });
});

// The listener is kept on Module because removeEventListener needs the same function object; a
// repeated call replaces the old one instead of sending twice.
EM_JS(void, krovela_post_listen, (const char* url), {
    const target = UTF8ToString(url);
    if (Module['krovelaPagehide']) window.removeEventListener('pagehide', Module['krovelaPagehide']);
    Module['krovelaPagehide'] = function() {
        const text = UTF8ToString(Module['_krovela_post_last_words']());
        if (text.length > 0) navigator.sendBeacon(target, text);
    };
    window.addEventListener('pagehide', Module['krovelaPagehide']);
});

EM_JS(void, krovela_post_unlisten, (), {
    if (Module['krovelaPagehide']) window.removeEventListener('pagehide', Module['krovelaPagehide']);
    Module['krovelaPagehide'] = null;
});
// clang-format on

void OnTimer(void* then) {
    auto* call = static_cast<std::function<void()>*>(then);
    (*call)();
    delete call;
}

}  // namespace

extern "C" {
// A status of 0 means that fetch failed without a response. The entry is erased before the call,
// so the callback may itself post; an unknown number, as after the destructor's clear, is ignored.
EMSCRIPTEN_KEEPALIVE void krovela_post_answer(int id, int status) {
    const auto found = g_answers.find(id);
    if (found == g_answers.end()) return;
    auto answered = std::move(found->second);
    g_answers.erase(found);
    answered(status);
}
EMSCRIPTEN_KEEPALIVE const char* krovela_post_last_words() {
    g_leavingText = g_lastWords ? g_lastWords() : std::string();
    return g_leavingText.c_str();
}
}

namespace platform {

WebPost::~WebPost() {
    OnLeaving("", nullptr);
    g_answers.clear();
}

std::string WebPost::Check(const std::string& url) const {
    return krovela_post_url_ok(url.c_str()) ? "" : "it is not an http or https URL";
}

void WebPost::Post(const std::string& url, const std::string& body, std::function<void(int)> answered) {
    g_answers[++g_lastPost] = std::move(answered);
    krovela_post(g_lastPost, url.c_str(), body.data(), static_cast<int>(body.size()));
}

void WebPost::After(double ms, std::function<void()> then) {
    // The heap copy outlives this call and belongs to the timer: OnTimer deletes it after running
    // it.
    emscripten_set_timeout(OnTimer, ms, new std::function<void()>(std::move(then)));
}

double WebPost::NowMs() const {
    return emscripten_get_now();
}

void WebPost::OnLeaving(const std::string& url, std::function<std::string()> lastWords) {
    g_lastWords = std::move(lastWords);
    if (g_lastWords)
        krovela_post_listen(url.c_str());
    else
        krovela_post_unlisten();
}

}  // namespace platform
