/*
 * Hands a line of text to the page's script, or to the browser console when the page offers no
 * handler.
 */
#include "render/web/PageMessage.h"

#include <emscripten/emscripten.h>

namespace render {

namespace {

EM_JS(void, ShowOnPage, (const char* text), {
    var message = UTF8ToString(text);
    if (Module.showMessage)
        Module.showMessage(message);
    else if (message)
        console.warn(message);
});

}  // namespace

void ShowPageMessage(const std::string& text) {
    ShowOnPage(text.c_str());
}

}  // namespace render
