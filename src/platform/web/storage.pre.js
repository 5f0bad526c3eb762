// The page's storage, run inside the game's module before main(): one tab per save,
// the save folder (/save) kept in the browser's IndexedDB, and the copy back to it
// whenever the game has flushed a change.
//
// The game writes its save to the in-memory folder on the main loop (fast, and never
// seen half-written, since the copy runs between frames); the copy is one IndexedDB
// transaction, so the stored folder is the old one until the browser confirms the new.
(function () {
  var saveFolder = '/save';
  var lockName = 'shrinkfall-save';

  function fail(kind, message) {
    if (Module.shrinkfallError) Module.shrinkfallError(message, kind);
  }

  // Copies are chained: a request while one runs starts one more copy after it, with
  // whatever the folder holds then.
  var copying = false, again = false;
  Module.shrinkfallPersisted = 0;
  Module.shrinkfallPersistError = '';
  Module.shrinkfallPersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        // Storage::SyncFolder reads this at the game's next save, which then counts as
        // failed: the game's warning shows until a copy succeeds again.
        Module.shrinkfallPersistError = String(error && error.message || error);
        console.error('shrinkfall: the save could not be stored in the browser (' +
                      Module.shrinkfallPersistError + '); the last stored save stays');
        if (Module.shrinkfallStatus) Module.shrinkfallStatus('save-failed', 1);
      } else {
        Module.shrinkfallPersistError = '';
        Module.shrinkfallPersisted++;
      }
      if (again) {
        again = false;
        Module.shrinkfallPersist();
      }
    });
  };

  function mountSave() {
    try {
      FS.mkdir(saveFolder);
      FS.mount(IDBFS, {}, saveFolder);
    } catch (e) {
      fail('storage', 'This browser gives the page no storage, so the game cannot keep its progress.');
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        fail('storage', 'This browser gives the page no storage (' + error + '), so the game cannot keep its progress.');
        return;
      }
      removeRunDependency('shrinkfall-save');
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('shrinkfall-save');
    var idb = null;
    try {
      idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {
      idb = null;
    }
    if (!idb) {
      fail('storage', 'This browser gives the page no storage (IndexedDB is off), so the game cannot keep its progress.');
      return;
    }
    if (!(navigator.locks && navigator.locks.request)) {
      console.warn('shrinkfall: this browser cannot tell whether another tab runs the game');
      mountSave();
      return;
    }
    // The lock is held as long as the tab lives (the promise never settles); a tab
    // that finds it taken writes nothing and says why.
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (!lock) {
        fail('busy', 'The game is open in another tab. Close that one and reload this page to play here.');
        return undefined;
      }
      mountSave();
      return new Promise(function () {});
    });
  });

  // A tab being hidden or closed saves the moment at once.
  function saveNow() {
    if (Module._shrinkfall_save_now && Module.calledRun) Module._shrinkfall_save_now();
  }
  addEventListener('pagehide', saveNow);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveNow();
  });
})();
