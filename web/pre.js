// Runs inside the game's script before the game starts: options from the page's address,
// the save folder kept in IndexedDB, and copying it back after writes and on page hide.

// ?args=--bot,--seconds,20 passes those options, as on a command line.
(function () {
  var args = new URLSearchParams(location.search).get('args');
  if (args) Module['arguments'] = args.split(',').filter(function (a) { return a.length > 0; });
})();

// ---- Saves ----
// The data directory ($XDG_DATA_HOME/bendrunner) lives in IndexedDB: loaded before main
// runs, so the game opens the save it left last time. Commits are copied there in batches
// (at most one copy every few seconds, a transaction at once, everything when the page is
// hidden), and each good copy is also kept whole in a second database: a browser that
// discards the first one silently gets the save back from it.
(function () {
  var kDataDir = '/data';
  var kBatchMs = 2000;
  var kBackupDb = 'bendrunner-backup', kBackupKey = 'last-good';

  function backupStore(mode, use) {
    var open = indexedDB.open(kBackupDb, 1);
    open.onupgradeneeded = function () { open.result.createObjectStore('saves'); };
    open.onerror = function () { use(null, open.error); };
    open.onsuccess = function () {
      var db = open.result;
      var tx = db.transaction('saves', mode);
      tx.oncomplete = tx.onabort = function () { db.close(); };
      use(tx.objectStore('saves'));
    };
  }

  // Every file of the data directory but SQLite's shared-memory index (rebuilt on open)
  // and damaged saves kept aside.
  function saveFiles(dir, into) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode)) saveFiles(path, into);
      else if (FS.isFile(mode) && !/-shm$|\.corrupt-|\.unreadable-/.test(name)) into[path] = FS.readFile(path);
    });
    return into;
  }

  // A save is worth keeping as the last good one when its database starts as SQLite's do.
  function looksGood(files) {
    var names = Object.keys(files).filter(function (p) { return /\/prefs\.db$/.test(p); });
    if (names.length === 0) return false;
    return names.every(function (p) {
      return new TextDecoder().decode(files[p].subarray(0, 15)) === 'SQLite format 3';
    });
  }

  function keepBackup() {
    var files = saveFiles(kDataDir, {});
    if (!looksGood(files)) return;
    backupStore('readwrite', function (store, error) {
      if (!store) console.error('bendrunner: cannot keep the backup copy of the save: ' + error);
      else store.put({time: Date.now(), files: files}, kBackupKey);
    });
  }

  // After loading: an empty data directory with a backup means the browser lost the save.
  function restoreIfLost(done) {
    if (Object.keys(saveFiles(kDataDir, {})).length > 0) return done();
    backupStore('readonly', function (store) {
      if (!store) return done();
      var get = store.get(kBackupKey);
      get.onerror = function () { done(); };
      get.onsuccess = function () {
        var backup = get.result;
        if (!backup || !backup.files) return done();
        Object.keys(backup.files).forEach(function (path) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, backup.files[path]);
        });
        console.log('bendrunner: the save was missing from IndexedDB; restored the backup copy of ' +
                    new Date(backup.time).toISOString());
        if (Module['onSaveRestored']) Module['onSaveRestored']();
        Module['persistFiles'](true);
        done();
      };
    });
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    FS.mkdir(kDataDir);
    FS.mount(IDBFS, {}, kDataDir);
    ENV['XDG_DATA_HOME'] = kDataDir;
    addRunDependency('bendrunner-save');
    FS.syncfs(true, function (err) {
      if (err) console.error('bendrunner: cannot load the save from IndexedDB: ' + err);
      restoreIfLost(function () { removeRunDependency('bendrunner-save'); });
    });
  });

  // One copy at a time; a request during a copy asks for one more after it.
  var copying = false, again = false, againNow = false, timer = 0, dueAt = 0, lastStart = -Infinity;
  var waiting = [];
  Module['savesPersisted'] = 0;

  function copy() {
    clearTimeout(timer);
    timer = 0;
    copying = true;
    lastStart = Date.now();
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('bendrunner: cannot write the save to IndexedDB: ' + err);
      else {
        Module['savesPersisted']++;
        keepBackup();
      }
      if (again) {
        again = false;
        Module['persistFiles'](againNow);
        againNow = false;
      }
      if (!Module['savesPending']()) waiting.splice(0).forEach(function (f) { f(); });
    });
  }

  // After a commit: copied within kBatchMs of the last copy's start; `now` (a transaction,
  // a purchase or reward) copies as soon as the game's current frame is over.
  Module['persistFiles'] = function (now) {
    if (copying) {
      again = true;
      againNow = againNow || !!now;
      return;
    }
    var wait = now ? 0 : Math.max(0, lastStart + kBatchMs - Date.now());
    if (timer && dueAt <= Date.now() + wait) return;
    clearTimeout(timer);
    dueAt = Date.now() + wait;
    timer = setTimeout(copy, wait);
  };

  // Hidden, the page may never run again: the copy starts right away.
  function copyBeforeLeaving() {
    if (copying) again = againNow = true;
    else copy();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copyBeforeLeaving();
  });
  window.addEventListener('pagehide', copyBeforeLeaving);

  // Whether a copy is running or asked for (the browser tests wait for it).
  Module['savesPending'] = function () { return copying || again || timer !== 0; };
  // Calls `then` once nothing is left to copy.
  Module['whenSaved'] = function (then) {
    if (!Module['savesPending']()) return then();
    waiting.push(then);
  };
})();

// The game's language follows the browser's first preferred language, handed over as the
// locale name the desktop build reads too (LANG, as "zh_CN.UTF-8").
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  ENV['LANG'] = first ? first.replace(/-/g, '_') + '.UTF-8' : 'C';
});
