// The player's files in the browser: emscripten's file system in memory at /persistent, kept in
// IndexedDB. It is read back once before the game starts and written back by the game's commits
// (Module.quornaSyncStorage, engine/platform/web/Files.cpp).
//
// Storage can fail on a phone: a private window without IndexedDB, a full phone, the browser
// clearing the site's data. The game then plays on from memory and the save notice tells the
// player, and a run whose read-back failed never writes at all: a sync writes the whole memory
// copy and deletes what is not in it, so it would put the empty state this run started from over
// everything an earlier visit stored.
/* global Module, FS, IDBFS, MEMFS, addRunDependency, removeRunDependency */
(function () {
  const storage = (Module.quornaStorage = {state: 'loading', problem: ''});
  const mountpoint = '/persistent';

  const once = (callback) => {
    let called = false;
    return (...args) => {
      if (called) return;
      called = true;
      callback(...args);
    };
  };
  const describe = (err) => (err && (err.name ? err.name + ': ' + err.message : String(err))) || 'unknown';

  // Emscripten's IndexedDB file system, with its failures reported: as shipped, a failed request
  // or an aborted transaction (over quota) reports nothing or success and a sync never answers.
  function mendIndexedDbFs() {
    const forget = (name) => {
      const db = IDBFS.dbs[name];
      delete IDBFS.dbs[name];
      try {
        if (db) db.close();
      } catch (e) {}
    };
    IDBFS.forget = forget;
    IDBFS.getDB = (name, callback) => {
      callback = once(callback);
      if (IDBFS.dbs[name]) return callback(null, IDBFS.dbs[name]);
      let req;
      try {
        req = indexedDB.open(name, IDBFS.DB_VERSION);
      } catch (e) {
        return callback(e);
      }
      req.onupgradeneeded = (e) => {
        const db = e.target.result;
        const tx = e.target.transaction;
        const files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
                          ? tx.objectStore(IDBFS.DB_STORE_NAME)
                          : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onsuccess = () => {
        const db = req.result;
        // The site's data cleared while the game runs: the next commit opens the database anew
        // and writes everything the game holds back into it.
        db.onversionchange = () => forget(name);
        db.onclose = () => delete IDBFS.dbs[name];
        IDBFS.dbs[name] = db;
        callback(null, db);
      };
      req.onerror = (e) => {
        e.preventDefault();
        callback(req.error || new Error('IndexedDB did not open'));
      };
    };
    IDBFS.getRemoteSet = (mount, callback) => {
      callback = once(callback);
      IDBFS.getDB(mount.mountpoint, (err, db) => {
        if (err) return callback(err);
        const entries = {};
        try {
          const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
          tx.onerror = (e) => {
            e.preventDefault();
            callback(e.target.error || tx.error);
          };
          tx.onabort = () => callback(tx.error || new Error('IndexedDB read aborted'));
          const cursor = tx.objectStore(IDBFS.DB_STORE_NAME).index('timestamp').openKeyCursor();
          cursor.onsuccess = () => {
            const at = cursor.result;
            if (!at) return callback(null, {type: 'remote', db, entries});
            entries[at.primaryKey] = {'timestamp': at.key};
            at.continue();
          };
        } catch (e) {
          callback(e);
        }
      });
    };
    // One transaction for the whole sync: IndexedDB applies all of it or, aborted, none of it.
    IDBFS.reconcile = (src, dst, callback) => {
      callback = once(callback);
      const changed = (key) => !dst.entries[key] ||
                               src.entries[key]['timestamp'].getTime() !== dst.entries[key]['timestamp'].getTime();
      const create = Object.keys(src.entries).filter(changed).sort();
      const remove = Object.keys(dst.entries).filter((key) => !src.entries[key]).sort().reverse();
      if (!create.length && !remove.length) return callback(null);
      const toLocal = dst.type === 'local';
      let tx;
      try {
        tx = (toLocal ? src.db : dst.db).transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return callback(e);
      }
      let failed = null;
      const fail = (err) => {
        if (failed) return;
        failed = err || new Error('IndexedDB sync failed');
        try {
          tx.abort();
        } catch (e) {}
        callback(failed);
      };
      tx.onerror = (e) => {
        e.preventDefault();
        fail(e.target.error || tx.error);
      };
      tx.onabort = () => fail(tx.error || new Error('IndexedDB sync aborted'));
      tx.oncomplete = () => {
        if (!failed) callback(null);
      };
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      const request = (make, then) => {
        let req;
        try {
          req = make();
        } catch (e) {
          return fail(e);
        }
        req.onsuccess = () => then(req.result);
      };
      const local = (step) => {
        step((err) => {
          if (err) fail(err);
        });
      };
      for (const path of create) {
        if (toLocal) {
          request(() => store.get(path), (entry) => local((done) => IDBFS.storeLocalEntry(path, entry, done)));
        } else {
          IDBFS.loadLocalEntry(path, (err, entry) => {
            if (err) return fail(err);
            request(() => store.put(entry, path), () => {});
          });
        }
      }
      for (const path of remove) {
        if (toLocal) local((done) => IDBFS.removeLocalEntry(path, done));
        else request(() => store.delete(path), () => {});
      }
    };
  }

  // Before main: the files of an earlier visit read back into memory.
  Module.quornaMountStorage = () => {
    FS.mkdir(mountpoint);
    let idb = null;
    try {
      idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {}  // a sandboxed frame may throw on the very name
    if (!idb) {
      FS.mount(MEMFS, {}, mountpoint);
      storage.state = 'unavailable';
      storage.problem = 'this browser gives the game no IndexedDB';
      console.error('quorna: ' + storage.problem + '; progress lasts only while the page is open');
      return;
    }
    mendIndexedDbFs();
    FS.mount(IDBFS, {}, mountpoint);
    addRunDependency('quorna-storage');
    FS.syncfs(true, (err) => {
      if (err) {
        storage.state = 'unread';
        storage.problem = describe(err);
        console.error('quorna: the browser\'s storage could not be read (' + storage.problem +
                      '); nothing is written to it in this visit');
      } else {
        storage.state = 'ready';
      }
      removeRunDependency('quorna-storage');
    });
  };

  const quota = (err) => err && (err.name === 'QuotaExceededError' || /quota/i.test(String(err.message || err)));
  // A closed connection (the data cleared meanwhile) is opened again, once.
  const closed = (err) => err && (err.name === 'InvalidStateError' || /closing|closed/i.test(String(err.message || err)));

  // Writes memory back to IndexedDB; done(kind, text) with kind '' (done), 'full', 'io',
  // 'unavailable' (no storage at all, or another tab holds the game) or 'unread'.
  Module.quornaSyncStorage = (done) => {
    const answer = (kind, text) => Promise.resolve().then(() => done(kind, text));
    if (Module.quornaStorageLock === 'busy') return answer('unavailable', 'the game is open in another tab');
    if (storage.state !== 'ready') return answer(storage.state === 'unread' ? 'unread' : 'unavailable', storage.problem);
    const sync = (retry) => FS.syncfs(false, (err) => {
      if (!err) return done('', '');
      if (retry && closed(err)) {
        IDBFS.forget(mountpoint);
        return sync(false);
      }
      done(quota(err) ? 'full' : 'io', describe(err));
    });
    sync(true);
  };
})();
