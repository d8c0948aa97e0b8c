// The page as an app on a phone's home screen (with manifest.webmanifest and sw.js):
// it registers the service worker that keeps the game for offline play and lets a
// new build take over once this page's own files are in; asks the browser to keep
// the stored progress; goes full screen in portrait on the first tap where the
// browser allows it; keeps the screen awake while the game asks (a level in play);
// and measures the screen's safe area, which the game lays its HUD and buttons in.
// The game's side is src/platform/window/WebPage.cpp (window.flApp).
'use strict';

window.flApp = (function () {
  const say = (text) => console.log('page: ' + text);
  const problem = (e) => (e && (e.name ? e.name + ': ' + e.message : String(e))) || 'no reason given';

  // The game's code and data are in (the runtime initialised): a new build may take over.
  let markLoaded;
  const loaded = new Promise((resolve) => { markLoaded = resolve; });
  if (window.Module) {
    const before = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      markLoaded();
      if (before) before.apply(this, arguments);
    };
  } else {
    window.addEventListener('load', () => markLoaded());
  }

  // --- The offline copy -----------------------------------------------------------
  function followWorker(registration) {
    const sw = navigator.serviceWorker;
    sw.addEventListener('message', (e) => {
      if (e.data && e.data.type === 'version') say('started from the offline copy of build ' + e.data.version);
    });
    sw.startMessages();
    if (sw.controller) sw.controller.postMessage({ type: 'version' });
    else say('started from the network');

    // An installed worker while another one serves this page is a new build: it
    // takes over once this page has what it needs, and runs from the next start
    // (once it is active, with the old build's copy dropped).
    const letTakeOver = (worker) => loaded.then(() => {
      worker.addEventListener('statechange', () => {
        if (worker.state === 'activated') say('a new build is ready: it runs from the next start');
      });
      worker.postMessage({ type: 'take-over' });
    });
    const follow = (worker) => {
      if (!worker) return;
      let whole = false;  // it fetched its build (a worker replaced later is redundant too)
      const updating = !!sw.controller;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') {
          whole = true;
          if (sw.controller) letTakeOver(worker);
        } else if (worker.state === 'activated' && !updating) {
          say('the game is kept for offline play');
        } else if (worker.state === 'redundant' && !whole) {
          say('a new build could not be fetched whole: the one kept stays');
        }
      });
    };
    if (registration.waiting && sw.controller) letTakeOver(registration.waiting);
    follow(registration.installing);
    registration.addEventListener('updatefound', () => follow(registration.installing));

    // Looks for a new build when the network comes back, when the page shows again,
    // and hourly while it stays open (the browser also looks at every start).
    const check = () => registration.update().catch(() => {});
    window.addEventListener('online', check);
    document.addEventListener('visibilitychange', () => { if (!document.hidden) check(); });
    setInterval(check, 3600 * 1000);
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator)) {
      say(window.isSecureContext
        ? 'this browser keeps no offline copy: the game needs its server to start'
        : 'no offline copy: a service worker needs HTTPS on an address other than localhost (web-serve.mjs --tls)');
      return;
    }
    navigator.serviceWorker.register('sw.js').then(followWorker,
      (e) => say('no offline copy: ' + problem(e)));
  }

  // --- Stored progress the browser keeps --------------------------------------------
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      say('persistent storage: not offered by this browser, which may clear progress when short of space');
      return;
    }
    navigator.storage.persisted()
      .then((already) => already || navigator.storage.persist())
      .then((kept) => say(kept ? 'persistent storage: granted, progress is kept under storage pressure'
                               : 'persistent storage: refused, the browser may clear progress when short of space'),
            (e) => say('persistent storage: the question failed: ' + problem(e)));
  }

  // --- Full screen in portrait, on the first tap ----------------------------------
  // A finger's first release (a mouse leaves a desktop window as it is). Refusals
  // are logged and change nothing: the game plays in the page as it is.
  function onFirstTap(e) {
    if (e.pointerType !== 'touch') return;
    document.removeEventListener('pointerup', onFirstTap, true);
    const root = document.documentElement;
    let full = Promise.resolve();
    if (matchMedia('(display-mode: fullscreen)').matches || document.fullscreenElement) {
      // Started from the home screen's icon: full screen already.
    } else if (document.fullscreenEnabled && root.requestFullscreen) {
      try {
        full = root.requestFullscreen({ navigationUI: 'hide' })
          .then(() => say('full screen'), (err) => say('full screen refused: ' + problem(err)));
      } catch (err) {
        say('full screen refused: ' + problem(err));
      }
    } else {
      say('full screen: not offered by this browser');
    }
    full.then(() => {
      if (!screen.orientation || !screen.orientation.lock) {
        say('portrait lock: not offered by this browser');
        return;
      }
      return screen.orientation.lock('portrait')
        .then(() => say('portrait locked'), (err) => say('portrait lock refused: ' + problem(err)));
    }).catch((err) => say('portrait lock refused: ' + problem(err)));
  }
  document.addEventListener('pointerup', onFirstTap, true);

  // --- The screen kept awake while a level is played -------------------------------
  // The browser drops a wake lock when the page is hidden: it is taken again when
  // the page shows, if still wanted.
  const wake = {
    wanted: false,
    lock: null,       // the WakeLockSentinel held
    asking: false,
    told: false,
    set(on) {
      if (on === this.wanted) return;
      this.wanted = on;
      if (on) this.take();
      else if (this.lock) {
        const lock = this.lock;
        this.lock = null;
        lock.release().then(() => say('the screen may sleep again'), () => {});
      }
    },
    take() {
      if (!this.wanted || this.lock || this.asking || document.hidden) return;
      if (!('wakeLock' in navigator)) {
        if (!this.told) say('wake lock: not offered by this browser, the screen may dim during a level');
        this.told = true;
        return;
      }
      this.asking = true;
      navigator.wakeLock.request('screen').then((lock) => {
        this.asking = false;
        lock.addEventListener('release', () => { if (this.lock === lock) this.lock = null; });
        if (!this.wanted) {
          lock.release().catch(() => {});
          return;
        }
        this.lock = lock;
        say('the screen stays awake while the level is played');
      }, (err) => {
        this.asking = false;
        say('wake lock refused: ' + problem(err));
      });
    },
  };
  document.addEventListener('visibilitychange', () => { if (!document.hidden) wake.take(); });

  // --- The safe area --------------------------------------------------------------
  // #safe-area stands inside env(safe-area-inset-*) (index.html); its edges, against
  // the canvas's, as shares of the canvas, are how far the unsafe edges reach into
  // the game's screen. Measured again when the viewport changes.
  let edges = null;   // CSS pixels into the canvas: left, bottom, right, top
  function measure() {
    const probe = document.getElementById('safe-area');
    const canvas = window.Module && Module.canvas;
    if (!probe || !canvas) return;
    const s = probe.getBoundingClientRect(), c = canvas.getBoundingClientRect();
    if (!c.width || !c.height) return;
    edges = { width: c.width, height: c.height,
              left: Math.max(0, s.left - c.left), bottom: Math.max(0, c.bottom - s.bottom),
              right: Math.max(0, c.right - s.right), top: Math.max(0, s.top - c.top) };
  }
  for (const e of ['resize', 'orientationchange', 'fullscreenchange']) window.addEventListener(e, () => { edges = null; });
  document.addEventListener('fullscreenchange', () => { edges = null; });

  // The worker's first copy downloads the whole build again: after the game's own
  // download, not beside it.
  loaded.then(registerWorker);
  askToKeepStorage();

  return {
    // The game wants the screen awake (a level in play) or no longer.
    keepAwake: (on) => wake.set(!!on),
    // The unsafe edges as shares of the canvas: [left, bottom, right, top].
    safeAreaInsets() {
      if (!edges) measure();
      if (!edges) return [0, 0, 0, 0];
      return [edges.left / edges.width, edges.bottom / edges.height, edges.right / edges.width, edges.top / edges.height];
    },
  };
})();
