// The save folder /save lives in the browser's IndexedDB: it is filled from there before the
// game starts, and copied back whenever the store's files changed (one copy at a time; a change
// during a copy starts another after it).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save-folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Ironshift: the saved game could not be read from this browser', error);
    removeRunDependency('save-folder');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module['savesPending'] = 0;
  Module['persistSaveFolder'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    Module['savesPending'] += 1;
    FS.syncfs(false, function (error) {
      copying = false;
      Module['savesPending'] -= 1;
      if (error) console.warn('Ironshift: the game could not be saved in this browser', error);
      if (again) {
        again = false;
        Module['persistSaveFolder']();
      }
    });
  };
})();
