#include "platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/SaveFile.h"

namespace {

void (*g_ready)(bool) = nullptr;

EM_JS(void, MountAndLoad, (const char* folder), {
    var path = UTF8ToString(folder);
    var finish = function(error) {
        if (error) console.warn("krovela: the browser's storage cannot be used: " + error);
        if (!error) Module.krovelaStoredFolder.start(path);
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

EM_JS(void, Changed, (const char* path), { Module.krovelaStoredFolder.changed(UTF8ToString(path)); });

// Asks the browser to keep the site's storage under pressure; its answer changes
// nothing in the game, and a browser without the question is not asked.
EM_JS(void, AskToPersist, (), {
    try {
        if (!navigator.storage || !navigator.storage.persist) return;
        navigator.storage.persist().then(
            function(kept) { console.log('krovela: lasting storage ' + (kept ? 'granted' : 'refused')); },
            function(){});
    } catch (e) {
    }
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

void Changed(const std::string& path) {
    ::Changed(path.c_str());
}

void AskToKeepOnce() {
    if (engine::SaveFile::GetBool(PERSIST_ASKED, false)) return;
    engine::SaveFile::SetBool(PERSIST_ASKED, true);
    AskToPersist();
}

}  // namespace WebStorage
