/*
 * Carries text between the game and the page's script: messages go out through hooks the page may
 * set on Module, and the script asks for translated texts through an exported function.
 */
#include "platform/web/PageMessage.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/Texts.h"

namespace platform {

namespace {

EM_JS(void, ShowOnPage, (const char* text, int notice), {
    var message = UTF8ToString(text);
    if (Module.showMessage)
        Module.showMessage(message, !!notice);
    else if (message)
        console.warn(message);
});

EM_JS(void, TextsReady, (), {
    Module.pageTextsReady = true;
    if (Module.onPageTexts) Module.onPageTexts();
});

}  // namespace

void ShowPageMessage(const std::string& text, PageMessageKind kind) {
    ShowOnPage(text.c_str(), kind == PageMessageKind::Notice ? 1 : 0);
}

void PageTextsReady() {
    TextsReady();
}

}  // namespace platform

// The current language's text of a key, for the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE const char* KrovelaPageText(const char* key) {
    // Static, so the returned pointer outlives the call; the next call overwrites it, so the
    // script must copy the text first.
    static std::string text;
    text = engine::Texts::Get(key);
    return text.c_str();
}
