// Runs inside the game's script before the game starts: options from the page's address,
// the save folder kept in IndexedDB, and copying it back after writes and on page hide.

// ?args=--bot,--seconds,20 passes those options, as on a command line.
(function () {
  var args = new URLSearchParams(location.search).get('args');
  if (args) Module['arguments'] = args.split(',').filter(function (a) { return a.length > 0; });
})();

// The data directory ($XDG_DATA_HOME/bendrunner) lives in IndexedDB: loaded before main
// runs, so the game opens the save it left last time.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  ENV['XDG_DATA_HOME'] = '/data';
  addRunDependency('bendrunner-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('bendrunner: cannot load the save from IndexedDB: ' + err);
    removeRunDependency('bendrunner-save');
  });
});

// One copy at a time; writes during a copy ask for one more after it.
Module['savesPersisted'] = 0;
(function () {
  var copying = false, again = false;
  Module['persistFiles'] = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('bendrunner: cannot write the save to IndexedDB: ' + err);
      else Module['savesPersisted']++;
      if (again) { again = false; Module['persistFiles'](); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['persistFiles']();
  });
  window.addEventListener('pagehide', function () { Module['persistFiles'](); });
  // Whether a copy is running or asked for (the browser tests wait for it).
  Module['savesPending'] = function () { return copying || again; };
})();

// The game's language follows the browser's first preferred language, handed over as the
// locale name the desktop build reads too (LANG, as "zh_CN.UTF-8").
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  ENV['LANG'] = first ? first.replace(/-/g, '_') + '.UTF-8' : 'C';
});
