#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace {

void (*g_ready)(bool) = nullptr;

EM_JS(void, MountAndLoad, (const char* folder), {
    var path = UTF8ToString(folder);
    var finish = function(error) {
        if (error) console.warn("krovela: the browser's storage cannot be used: " + error);
        Module.krovelaStorage = {kept : !error, busy : false, again : false, reported : false};
        _KrovelaStorageLoaded(error ? 0 : 1);
    };
    var mount = function() {
        try {
            FS.mkdir(path);
            FS.mount(IDBFS, {}, path);
            FS.syncfs(true, finish);
        } catch (e) {
            finish(e && e.message ? e.message : String(e));
        }
    };
    /* Damaged records are set aside first (StoredRecords.js), said in one sentence. */
    try {
        Module.krovelaStoredRecords.check(
            path, function(setAside, sentence) {
                if (sentence && Module.showMessage) Module.showMessage(sentence, true);
                mount();
            });
    } catch (e) {
        mount();
    }
});

EM_JS(void, SyncToIndexedDb, (), {
    var s = Module.krovelaStorage;
    if (!s || !s.kept) return;
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    var done = function(error) {
        if (error && !s.reported) {
            s.reported = true;
            console.warn("krovela: progress could not be stored in the browser: " + error);
            if (Module.showMessage)
                Module.showMessage(
                    "Progress could not be stored in this browser; it will be lost when the page closes.");
        }
        if (s.again) {
            s.again = false;
            FS.syncfs(false, done);
        } else {
            s.busy = false;
        }
    };
    FS.syncfs(false, done);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void KrovelaStorageLoaded(int kept) {
    if (auto ready = g_ready) {
        g_ready = nullptr;
        ready(kept != 0);
    }
}

namespace WebStorage {

void Mount(const std::string& folder, void (*ready)(bool kept)) {
    g_ready = ready;
    MountAndLoad(folder.c_str());
}

void Sync() {
    SyncToIndexedDb();
}

}  // namespace WebStorage
