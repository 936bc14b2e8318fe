#pragma once
#include <string>

// The player's data folder in a browser page: an IndexedDB-backed folder
// (Emscripten's IDBFS). Its files are read into memory before the first scene;
// what changes is copied back to IndexedDB a moment after a save, and at once
// when the page is hidden or left (StoredFolder.js). Records that cannot be files or
// folders of it are set aside in a database of their own before it is read
// (StoredRecords.js), and one sentence on the page says so.
namespace WebStorage {

// Mounts the folder and starts reading what IndexedDB holds; when that is done,
// ready(kept) is called: kept is false when the browser refuses storage (the
// game then plays on a folder in memory that the page forgets).
void Mount(const std::string& folder, void (*ready)(bool kept));
// A file or folder of it changed: copied to IndexedDB with the other changes of
// the moment. A copy the browser refuses is said on the page once and tried
// again with the next change.
void Changed(const std::string& path);

// Asks the browser once to keep the site's storage even when it runs short (a
// browser may otherwise clear it); whatever it answers, the game goes on alike.
// Remembered in the save file, so that later calls ask nothing.
constexpr const char* PERSIST_ASKED = "storage_persist_asked";
void AskToKeepOnce();

}  // namespace WebStorage
