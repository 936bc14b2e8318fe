// Copies the data folder's changes to its IndexedDB database (the records
// Emscripten's IDBFS reads at the start). Saves of about the same moment go in
// one transaction a moment later; when the page is hidden or left, what is
// still waiting goes at once, its writes issued before the handler returns, so
// that the browser commits them even if the page is then frozen or closed. A
// transaction is all or nothing: when the browser refuses it (storage full, a
// quota, a broken database) the changes stay owed and go with the next save,
// and the player reads one sentence saying so.
Module.krovelaStoredFolder = (function () {
  var DELAY_MS = 500;
  var folder = null;

  // path -> time of the last change, for every file and folder below root.
  function localTimes(root) {
    var times = {};
    IDBFS.getLocalSet({ mountpoint: root }, function (error, set) {
      if (error) throw error;
      for (var path in set.entries) times[path] = set.entries[path].timestamp.getTime();
    });
    return times;
  }

  // The refusal said once until a copy succeeds again.
  function failed(error, paths) {
    paths.forEach(function (path) { folder.owed[path] = true; });
    var why = error && (error.name || error.message) || String(error);
    console.warn('krovela: progress could not be stored in the browser: ' + why +
      (error && error.message && error.name ? ' (' + error.message + ')' : ''));
    if (folder.failing) return;
    folder.failing = true;
    if (Module.showMessage)
      Module.showMessage(Module.pageText('storage_failed',
        'Progress could not be stored in this browser (is its storage full?): play on, it is tried again with the next save.'), true);
  }

  // Issues the copy of everything changed since the last one that succeeded.
  function flush() {
    if (!folder) return;
    clearTimeout(folder.timer);
    folder.timer = 0;
    var now;
    try {
      now = localTimes(folder.root);
    } catch (e) {
      return failed(e, []);  // the folder cannot be listed now: tried again with the next change
    }
    var write = [], remove = [];
    for (var path in now)
      if (folder.owed[path] || folder.stored[path] !== now[path]) write.push(path);
    for (var gone in folder.stored)
      if (!(gone in now)) remove.push(gone);
    folder.owed = {};
    if (!write.length && !remove.length) return;
    write.sort();  // a folder before what it holds
    remove.sort().reverse();
    IDBFS.getDB(folder.root, function (error, db) {
      if (error) return failed(error, write);
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        // A database the browser closed is opened again next time.
        delete IDBFS.dbs[folder.root];
        return failed(e, write);
      }
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      var written = {};
      try {
        write.forEach(function (path) {
          IDBFS.loadLocalEntry(path, function (loadError, entry) {
            if (loadError) return;  // gone since it was listed: the next copy removes it
            store.put(entry, path);
            written[path] = entry.timestamp.getTime();
          });
        });
        remove.forEach(function (path) { store.delete(path); });
      } catch (e) {
        tx.abort();
        return failed(e, write);
      }
      tx.oncomplete = function () {
        for (var path in written) folder.stored[path] = written[path];
        remove.forEach(function (path) { if (!(path in written)) delete folder.stored[path]; });
        folder.failing = false;
      };
      tx.onabort = function () { failed(tx.error || new Error('the transaction was aborted'), write); };
    });
  }

  // Starts copying the folder at root, which was just read from the database.
  function start(root) {
    folder = { root: root, stored: localTimes(root), owed: {}, timer: 0, failing: false };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') flush();
    });
  }

  // A file or folder changed: copied a moment later with whatever else changes.
  function changed(path) {
    if (!folder) return;
    if (path) folder.owed[path] = true;
    if (!folder.timer) folder.timer = setTimeout(flush, DELAY_MS);
  }

  return { start: start, changed: changed, flush: flush };
})();
