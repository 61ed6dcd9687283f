// The page's side of WebStorage: a folder of the in-memory file system kept in IndexedDB (one
// database named after the folder, one object store of entries keyed by path, in the layout of
// Emscripten's IDBFS so that profiles it wrote still load).
//
// Unlike IDBFS it
// - lets one page own the folder at a time (a Web Lock named after it): a second page waits and
//   the page decides whether it takes over; the page that lost it stops writing;
// - reads the entries one by one: one it cannot read or that has not the shape of a file or folder
//   is moved aside (under FOLDER.damaged/) and the rest still loads, so the store's own recovery
//   works on what was read;
// - writes only what changed since it last wrote, deletes only entries it loaded or wrote, and
//   never writes before the folder was read;
// - drops its connection when the browser closes it (site data cleared) or another page wants the
//   database gone, and tries a failed write once more on a fresh connection.
//
// The page hears of what happens through Module.onStorageEvent(what, detail):
//   "busy"      another page owns the folder; detail.takeOver() takes it over (and then loads it)
//   "lost"      another page took the folder over: nothing is written from here on
//   "unusable"  the browser's storage cannot be used (detail.why): progress stays in this page
Module.twStorage = (function () {
  var DB_VERSION = 21;
  var FILES = "FILE_DATA";
  var s = {
    running: false, // a write is under way (tests wait for the last one)
    again: false,
    loaded: false,
    owner: false,
    lost: false,
    dir: null,
    db: null,
    written: {}, // path: the modification time last written or read
    toldUnusable: false,
    askedPersist: false,
  };

  function tell(what, detail) {
    if (Module.onStorageEvent) Module.onStorageEvent(what, detail || {});
  }
  function message(e) {
    return String((e && (e.message || e.name)) || e || "unknown error");
  }
  function unusable(why) {
    if (s.toldUnusable) return;
    s.toldUnusable = true;
    console.warn("web: progress cannot be kept in this browser (" + why + ")");
    tell("unusable", { why: why });
  }

  // After the first save: asks the browser to keep the site's storage when it runs short of room
  // (it may grant it at once, ask the player, or say no).
  function askToPersist() {
    if (s.askedPersist) return;
    s.askedPersist = true;
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(
      function (granted) {
        console.log("web: the browser " + (granted ? "keeps" : "may clear") + " the profile's storage when short of room");
      },
      function () {}
    );
  }

  function dropDb() {
    if (!s.db) return;
    try {
      s.db.close();
    } catch (e) {}
    s.db = null;
  }

  function openDb(done) {
    if (s.db) return done(null, s.db);
    var req;
    try {
      req = indexedDB.open(s.dir, DB_VERSION);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var files = db.objectStoreNames.contains(FILES) ? req.transaction.objectStore(FILES) : db.createObjectStore(FILES);
      if (!files.indexNames.contains("timestamp")) files.createIndex("timestamp", "timestamp", { unique: false });
    };
    req.onsuccess = function () {
      var db = req.result;
      if (!db.objectStoreNames.contains(FILES)) {
        db.close();
        return done(new Error("the database has no file store"));
      }
      // Site data cleared under the page closes the connection; another page deleting or upgrading
      // the database asks us to let go. Either way the next write opens a fresh one.
      db.onclose = function () {
        if (s.db === db) s.db = null;
      };
      db.onversionchange = function () {
        db.close();
        if (s.db === db) s.db = null;
      };
      s.db = db;
      done(null, db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      done(req.error || new Error("cannot open the database"));
    };
    req.onblocked = function () {
      console.warn("web: the browser's storage waits for another page to let go of it");
    };
  }

  function isEntry(v) {
    return (
      v !== null &&
      typeof v === "object" &&
      typeof v.mode === "number" &&
      v.timestamp instanceof Date &&
      !isNaN(v.timestamp.getTime()) &&
      (FS.isDir(v.mode) || (FS.isFile(v.mode) && ArrayBuffer.isView(v.contents)))
    );
  }
  function inFolder(key) {
    return typeof key === "string" && (key === s.dir || key.indexOf(s.dir + "/") === 0);
  }

  function place(path, entry) {
    if (FS.isDir(entry.mode)) {
      FS.mkdirTree(path);
    } else {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
      FS.writeFile(path, new Uint8Array(entry.contents.buffer, entry.contents.byteOffset, entry.contents.byteLength));
    }
    FS.chmod(path, entry.mode);
    FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
  }

  // A read-write transaction on the files' store: then(tx, files), or done(error) when none can be
  // had (the cached connection is dropped, so the next attempt opens afresh).
  function openFiles(done, then) {
    openDb(function (err, db) {
      if (err) return done(err);
      var tx;
      try {
        tx = db.transaction([FILES], "readwrite");
      } catch (e) {
        dropDb();
        return done(e);
      }
      then(tx, tx.objectStore(FILES));
    });
  }

  // Reads every entry of the folder into the file system, one by one; moves the ones that cannot be
  // used aside. done(error) once the transaction has ended.
  function load(done) {
    openFiles(done, function (tx, files) {
      var keys = [];
      var entries = {};
      var aside = [];
      var failed = null;
      tx.oncomplete = function () {
        if (failed) return done(failed);
        keys.sort().forEach(function (key) {
          if (!entries[key]) return;
          try {
            place(key, entries[key]);
            s.written[key] = entries[key].timestamp.getTime();
          } catch (e) {
            console.warn("web: the stored " + key + " cannot be placed in the file system (" + message(e) + ")");
          }
        });
        aside.forEach(function (a) {
          console.warn("web: the stored " + a.from + " is damaged (" + a.why + "); kept aside as " + a.to);
        });
        done(null);
      };
      tx.onerror = function (e) {
        e.preventDefault();
      };
      tx.onabort = function () {
        done(failed || tx.error || new Error("reading the storage was aborted"));
      };
      var all = files.getAllKeys();
      all.onsuccess = function () {
        var taken = {};
        all.result.forEach(function (k) {
          taken[k] = true;
        });
        all.result.forEach(function (key) {
          if (!inFolder(key)) return;
          keys.push(key);
          var get = files.get(key);
          get.onsuccess = function () {
            var v = get.result;
            if (isEntry(v)) {
              entries[key] = v;
              return;
            }
            var to, n = 1;
            do to = s.dir + ".damaged/" + key.substring(s.dir.length + 1) + "-" + n++;
            while (taken[to]);
            taken[to] = true;
            aside.push({ from: key, to: to, why: v === null || typeof v !== "object" ? "not an entry" : "no file or folder" });
            files.put(v, to);
            files.delete(key);
          };
          get.onerror = function (e) {
            // A value the browser cannot read back stays where it is, untouched by later writes.
            e.preventDefault();
            e.stopPropagation();
            console.warn("web: the stored " + key + " cannot be read (" + message(get.error) + "); left as it is");
          };
        });
      };
    });
  }

  function localEntries() {
    var out = {};
    var check = [s.dir];
    while (check.length) {
      var path = check.pop();
      var st = FS.stat(path);
      out[path] = st;
      if (FS.isDir(st.mode))
        FS.readdir(path).forEach(function (name) {
          if (name !== "." && name !== "..") check.push(path + "/" + name);
        });
    }
    return out;
  }

  // Writes what changed since the last write. done(error).
  function write(done) {
    openFiles(done, function (tx, files) {
      var written = {};
      var failed = null;
      tx.oncomplete = function () {
        s.written = written;
        done(null);
      };
      tx.onerror = function (e) {
        e.preventDefault();
      };
      tx.onabort = function () {
        dropDb();
        done(failed || tx.error || new Error("the write was aborted"));
      };
      var all = files.getAllKeys();
      all.onsuccess = function () {
        var there = {};
        all.result.forEach(function (k) {
          there[k] = true;
        });
        // The folder as it is now, read at once: the game may have removed a file since the write
        // was asked for.
        try {
          var local = localEntries();
          var now = Date.now();
          Object.keys(local).forEach(function (path) {
            var st = local[path];
            var time = st.mtime.getTime();
            // Times are whole milliseconds: a file changed in this one may change again in it
            // unseen, so it is written again next time.
            written[path] = time >= now ? -1 : time;
            if (there[path] && s.written[path] === time) return;
            var entry = { timestamp: st.mtime, mode: st.mode };
            if (FS.isFile(st.mode)) entry.contents = FS.readFile(path);
            files.put(entry, path);
          });
          Object.keys(s.written).forEach(function (path) {
            if (!local[path] && there[path]) files.delete(path);
          });
        } catch (e) {
          failed = e;
          tx.abort();
        }
      };
    });
  }

  function flush() {
    if (!s.loaded || s.lost || !s.owner) return;
    if (s.running) {
      s.again = true;
      return;
    }
    s.running = true;
    function finish(err) {
      if (err) {
        console.warn("web: the profile could not be written to the browser's storage (" + message(err) + ")");
        unusable(message(err));
      } else {
        if (s.toldUnusable) console.log("web: the browser's storage takes the profile again");
        askToPersist();
      }
      if (s.again && !s.lost) {
        s.again = false;
        return attempt();
      }
      s.again = false;
      s.running = false;
      if (Module.onStorageFlushed) Module.onStorageFlushed();
    }
    function attempt() {
      write(function (err) {
        if (!err) return finish(null);
        // A connection the browser closed under us: once more on a fresh one.
        dropDb();
        write(finish);
      });
    }
    attempt();
  }

  function loadOwned(ready) {
    s.owner = true;
    load(function (err) {
      s.loaded = !err;
      if (err) unusable(message(err));
      ready(err);
    });
  }

  // Takes the folder (waiting for the page to say so when another page owns it), reads it, then
  // ready(error): error is null when the folder was read, else the game starts without it.
  function mount(dir, ready) {
    s.dir = dir;
    try {
      FS.mkdirTree(dir);
    } catch (e) {
      return ready(e);
    }
    if (typeof indexedDB === "undefined") return loadOwned(ready);
    var locks = typeof navigator !== "undefined" && navigator.locks;
    if (!locks) return loadOwned(ready);
    var name = "tidewake-storage:" + dir;
    function hold(lock) {
      if (!lock) return null;
      loadOwned(ready);
      return new Promise(function () {}); // held as long as the page lives
    }
    function lose(e) {
      if (!s.owner || s.lost) return;
      s.lost = true;
      dropDb();
      console.warn("web: another page took over the profile (" + message(e) + "); this page no longer saves");
      tell("lost");
    }
    locks
      .request(name, { ifAvailable: true }, function (lock) {
        if (lock) return hold(lock);
        console.log("web: the profile is open in another page");
        tell("busy", {
          takeOver: function () {
            locks.request(name, { steal: true }, hold).catch(lose);
          },
        });
        return null;
      })
      .catch(lose);
  }

  return { mount: mount, flush: flush, state: s, get running() { return s.running; } };
})();
