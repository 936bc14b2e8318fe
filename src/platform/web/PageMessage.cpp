#include "platform/web/PageMessage.h"

#include <emscripten/emscripten.h>

namespace platform {

namespace {

EM_JS(void, ShowOnPage, (const char* text, int notice), {
    var message = UTF8ToString(text);
    if (Module.showMessage)
        Module.showMessage(message, !!notice);
    else if (message)
        console.warn(message);
});

}  // namespace

void ShowPageMessage(const std::string& text, PageMessageKind kind) {
    ShowOnPage(text.c_str(), kind == PageMessageKind::Notice ? 1 : 0);
}

}  // namespace platform
