// The page's stored progress is one IndexedDB record per file or folder of the
// data folder, which Emscripten's IDBFS copies into the page's file system as it
// finds them. Anything may have been written there (another page of the same
// site, an extension, a broken browser), so every record is checked first: a
// record that cannot be a file or folder of the data folder is moved to a
// database of its own, where it is kept but never loaded, and the rest loads.
Module.krovelaStoredRecords = (function () {
  var FILE = 32768, FOLDER = 16384, TYPE = 61440;  // S_IFREG, S_IFDIR, S_IFMT
  var ASIDE_STORE = 'records';

  // Why the record at key cannot be loaded below root, or '' when it can (its
  // folder is checked afterwards, once every folder is known).
  function problem(key, record, root) {
    if (typeof key != 'string') return 'its name is not a text';
    if (key.indexOf(root + '/') != 0) return 'it lies outside the data folder ' + root;
    var parts = key.substring(root.length + 1).split('/');
    for (var i = 0; i < parts.length; i++)
      if (parts[i] == '' || parts[i] == '.' || parts[i] == '..' || parts[i].indexOf('\0') >= 0)
        return 'its name is not a plain path inside the data folder';
    if (!record || typeof record != 'object') return 'it is not a record of a file';
    if (!(record.timestamp instanceof Date) || !isFinite(record.timestamp.getTime()))
      return 'its timestamp is not a date';
    if (typeof record.mode != 'number' || record.mode % 1 != 0) return 'its mode is not a number';
    var type = record.mode & TYPE;
    if (type == FOLDER) return '';
    if (type != FILE) return 'it is neither a file nor a folder';
    // Bytes as the file system keeps them (IDBFS stores its Int8Array views).
    if (!(record.contents instanceof Int8Array || record.contents instanceof Uint8Array))
      return 'it has no contents';
    return '';
  }

  // [{key, record, why}] of what cannot be loaded, from [{key, record}].
  function judge(records, root) {
    var bad = [], good = [], folders = {};
    records.forEach(function (r) {
      var why = problem(r.key, r.record, root);
      if (why) bad.push({ key: r.key, record: r.record, why: why });
      else good.push(r);
    });
    // A file or folder loads only into a folder that loads too.
    for (var changed = true; changed;) {
      changed = false;
      folders = {};
      good.forEach(function (r) { if ((r.record.mode & TYPE) == FOLDER) folders[r.key] = true; });
      good = good.filter(function (r) {
        var parent = r.key.substring(0, r.key.lastIndexOf('/'));
        if (parent == root || folders[parent]) return true;
        bad.push({ key: r.key, record: r.record, why: 'its folder is not stored' });
        changed = true;
        return false;
      });
    }
    return bad;
  }

  function describe(key) {
    try { return typeof key == 'string' ? key : JSON.stringify(key); } catch (e) { return String(key); }
  }

  // Keeps the records in the database root + '.kept-aside'; done(error).
  function keepAside(root, bad, done) {
    var request;
    try { request = indexedDB.open(root + '.kept-aside', 1); } catch (e) { return done(e); }
    request.onupgradeneeded = function () { request.result.createObjectStore(ASIDE_STORE, { autoIncrement: true }); };
    request.onerror = function (event) { event.preventDefault(); done(request.error); };
    request.onsuccess = function () {
      var db = request.result;
      var tx = db.transaction(ASIDE_STORE, 'readwrite');
      var keptAt = new Date();
      bad.forEach(function (b) {
        tx.objectStore(ASIDE_STORE).add({ key: b.key, record: b.record, why: b.why, keptAt: keptAt });
      });
      tx.oncomplete = function () { db.close(); done(null); };
      tx.onerror = function (event) { event.preventDefault(); db.close(); done(tx.error); };
    };
  }

  // Checks what the data folder's database holds and sets aside what cannot be
  // loaded; then done(setAside, sentence), sentence empty when nothing was.
  // Storage the browser refuses is left to the mount to find and say.
  function check(root, done) {
    IDBFS.getDB(root, function (error, db) {
      if (error) return done(0, '');
      var records = [];
      var tx;
      try { tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly'); } catch (e) { return done(0, ''); }
      tx.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        records.push({ key: cursor.primaryKey, record: cursor.value });
        cursor.continue();
      };
      tx.onerror = function (event) { event.preventDefault(); done(0, ''); };
      tx.oncomplete = function () {
        var bad = judge(records, root);
        if (!bad.length) return done(0, '');
        bad.forEach(function (b) {
          console.warn('krovela: the stored record "' + describe(b.key) + '" is set aside: ' + b.why);
        });
        keepAside(root, bad, function (asideError) {
          if (asideError) console.warn('krovela: the damaged records could not be kept: ' + asideError);
          var remove = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          bad.forEach(function (b) { remove.objectStore(IDBFS.DB_STORE_NAME).delete(b.key); });
          var finish = function () {
            var n = bad.length;
            done(n, 'Part of the progress stored in this browser was damaged: ' + n +
              (n == 1 ? ' record was' : ' records were') + ' set aside' +
              (asideError ? ' (and could not be kept)' : ' (kept as "' + root + '.kept-aside")') +
              ' and the rest was loaded.');
          };
          remove.oncomplete = finish;
          remove.onerror = function (event) { event.preventDefault(); finish(); };
        });
      };
    });
  }

  return { check: check, judge: judge };
})();
