// The page's side of the game: the flags from the page address, the data folder on
// IndexedDB (read in before the game starts, written back after every save), and the
// canvas. The game's own side is src/platform/window/WebPage.cpp.
'use strict';

(function () {
  // Where the game keeps its settings and saves, on IndexedDB.
  const dataDir = '/data';

  // Page-address parameters that stand for the game's flags: ?seed=5&level=21&autoplay,
  // and ?press=5:Settings&press=50:Rate (a button pressed by its name at a frame).
  const numberFlags = ['seed', 'level', 'frames'];
  const switchFlags = ['play', 'autoplay', 'mute', 'demo', 'test-scene'];

  function flagsFromAddress(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (numberFlags.includes(name)) {
        if (/^-?[0-9]{1,10}$/.test(value)) args.push('--' + name, value);
        else console.warn('page: ignoring ' + name + '=' + JSON.stringify(value) + ': not a whole number');
      } else if (name === 'press') {
        if (/^([0-9]{1,9}:[A-Za-z0-9_]{1,100}|list)$/.test(value)) args.push('--press', value);
        else console.warn('page: ignoring press=' + JSON.stringify(value) + ': not FRAME:NAME');
      } else if (switchFlags.includes(name)) {
        if (value === '' || value === '1' || value === 'true') args.push('--' + name);
      } else {
        console.warn('page: ignoring unknown parameter ' + JSON.stringify(name));
      }
    }
    return args;
  }

  // The data folder's copy on IndexedDB. One copy runs at a time; saves made during
  // it are taken by one more copy after it. IndexedDB writes a copy in one
  // transaction, so a reload or a closed tab mid-copy leaves the previous one whole.
  const storage = {
    lasting: false,   // true once the stored copy was read in
    busy: false,
    again: false,
    sync() {
      if (!this.lasting) return;
      if (this.busy) { this.again = true; return; }
      this.busy = true;
      FS.syncfs(false, (err) => {
        this.busy = false;
        if (err) console.warn('page: storage copy failed (' + err + '), trying again with the next save');
        if (this.again) { this.again = false; this.sync(); }
        else if (!err) console.log('page: storage synced');
      });
    },
  };

  function mountStorage() {
    FS.mkdir(dataDir);
    if (typeof indexedDB === 'undefined') {
      console.warn('page: this browser has no IndexedDB: progress lasts only while the tab is open');
      return;
    }
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('fistline-storage');
    FS.syncfs(true, (err) => {
      if (err) {
        // Never write over a stored copy that could not be read.
        console.warn('page: stored progress could not be read (' + err + '); this tab will not save over it');
      } else {
        storage.lasting = true;
        console.log('page: storage ready');
      }
      removeRunDependency('fistline-storage');
    });
  }

  const status = document.getElementById('status');
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--data-dir', dataDir].concat(flagsFromAddress(location.search)),
    // As soon as the runtime's script has run, while the WebAssembly still compiles:
    // reading the stored copy from IndexedDB takes that time instead of adding to it.
    preInit: [mountStorage],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    flStorage: storage,
    setStatus: (text) => { status.textContent = text; status.style.display = text ? 'block' : 'none'; },
    onAbort: (what) => { status.textContent = 'The game stopped: ' + what; status.style.display = 'block'; },
  };
  window.addEventListener('pagehide', () => storage.sync());
})();
