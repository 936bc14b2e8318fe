#pragma once
#include <string>

// The player's data folder in a browser page: an IndexedDB-backed folder
// (Emscripten's IDBFS). Its files are read into memory before the first scene and
// copied back to IndexedDB after every save. Records that cannot be files or
// folders of it are set aside in a database of their own before it is read
// (StoredRecords.js), and one sentence on the page says so.
namespace WebStorage {

// Mounts the folder and starts reading what IndexedDB holds; when that is done,
// ready(kept) is called: kept is false when the browser refuses storage (the
// game then plays on a folder in memory that the page forgets).
void Mount(const std::string& folder, void (*ready)(bool kept));
// Copies the folder to IndexedDB; syncs asked for while one runs are joined
// into one more after it.
void Sync();

}  // namespace WebStorage
