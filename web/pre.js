// Runs inside the game's module before main().

// Saved progress lives in IndexedDB. The settings folder is filled from it before the game
// starts, and copied back after every change the settings store makes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.error('Saved progress could not be read: ' + err);
    removeRunDependency('saved-progress');
  });
});

// One copy to IndexedDB at a time; a change made meanwhile is copied right after it, so the
// last change always arrives.
var copying = false;
var copyAgain = false;
var copySoon = false;
function copyNow() {
  if (copying) {
    copyAgain = true;
    return;
  }
  copying = true;
  FS.syncfs(false, function (err) {
    copying = false;
    if (err) console.error('Saved progress could not be written: ' + err);
    if (copyAgain) {
      copyAgain = false;
      copyNow();
    }
  });
}
// The copy starts once this frame's work is done: the frame is not held up by it, and the
// changes a frame makes go in one copy.
Module['vexoSaveFiles'] = function () {
  if (copySoon) return;
  copySoon = true;
  setTimeout(function () {
    copySoon = false;
    copyNow();
  }, 0);
};
// True while a change has still to reach IndexedDB.
Module['vexoSaving'] = function () { return copySoon || copying || copyAgain; };

// The last chance when the tab goes to the background or closes.
addEventListener('pagehide', function () { if (runtimeInitialized) copyNow(); });
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && runtimeInitialized) copyNow();
});
