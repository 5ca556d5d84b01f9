// The page's side of the game, run before the WebAssembly starts: the command line from the URL
// (?level=N, ?content-server=URL, ?script=URL), the browser's persistent storage mounted and
// read back (storage.js), the lock between tabs, F11 as the browser's full screen, the browser's
// back as the phone's back key, the offline copy of the site (sw.js), and what happens when the
// game ends.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */
(function () {
  const page = document.getElementById('quorna');
  const params = new URLSearchParams(location.search);
  const scripted = params.has('script');
  const args = [];

  const level = params.get('level');
  if (level !== null) args.push('--level', level);
  // Packages come from the site itself unless another content server is named.
  args.push('--content-server', params.get('content-server') || new URL('packages/', location.href).href);

  Module.canvas = document.getElementById('canvas');
  // A scripted run keeps its last picture in the canvas, for the browser tests' screenshots.
  if (scripted) {
    const getContext = HTMLCanvasElement.prototype.getContext;
    Module.canvas.getContext = function (type, attributes) {
      if (/webgl/.test(type)) attributes = Object.assign({}, attributes, {preserveDrawingBuffer: true});
      return getContext.call(this, type, attributes);
    };
  }
  // The console is the game's log; the driver's lines go there too.
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.setStatus = (text) => {
    const status = document.getElementById('status');
    if (status) status.textContent = text.replace(/\(\d+\/\d+\)/, '');
  };

  // The preloaded data has its own step here already.
  const start = [];
  Module.preRun = [].concat(Module.preRun || [], () => start.forEach((step) => step()));

  // The player's files live under /persistent, over IndexedDB; the game syncs it on every
  // commit. What was there from an earlier visit is read back before main.
  start.push(() => Module.quornaMountStorage());

  // One game a browser profile: a second tab would overwrite the first one's progress. A tab
  // just closed may take a moment to let go of the lock.
  start.push(() => {
    addRunDependency('quorna-lock');
    const got = (state) => {
      Module.quornaStorageLock = state;
      removeRunDependency('quorna-lock');
    };
    if (navigator.locks && typeof AbortSignal.timeout === 'function') {
      navigator.locks
        .request('quorna-storage', {signal: AbortSignal.timeout(5000)}, () => {
          got('held');
          return new Promise(() => {});  // held as long as the page lives
        })
        .catch(() => got('busy'));
    } else {
      leaseLock(got);
    }
  });

  // Where a browser has no Web Locks: a lease in localStorage that the tab holding the game
  // renews every second and gives back as it goes; a tab that crashed loses it after a few
  // seconds. Two tabs that start at the same moment both write theirs, and the one whose lease
  // stands when they look again keeps the game.
  function leaseLock(got) {
    const key = 'quorna-tab';
    const me = Date.now().toString(36) + Math.random().toString(36).slice(2);
    const read = () => {
      try {
        return JSON.parse(localStorage.getItem(key) || 'null');
      } catch (e) {
        return null;
      }
    };
    const write = () => localStorage.setItem(key, JSON.stringify({id: me, at: Date.now()}));
    const other = () => {
      const lease = read();
      return lease && lease.id !== me && Math.abs(Date.now() - lease.at) < 4000;
    };
    try {
      localStorage.getItem(key);
    } catch (e) {
      return got('none');
    }
    const giveUpAt = Date.now() + 5000;
    const attempt = () => {
      if (other()) {
        if (Date.now() > giveUpAt) return got('busy');
        return setTimeout(attempt, 500);
      }
      try {
        write();
      } catch (e) {
        return got('none');
      }
      setTimeout(() => {
        if (other()) return got('busy');
        setInterval(write, 1000);
        window.addEventListener('pagehide', () => {
          const lease = read();
          if (lease && lease.id === me) localStorage.removeItem(key);
        });
        got('held');
      }, 250);
    };
    attempt();
  }

  // ?script=URL runs an automation script, from this site only: another origin could make the
  // game do anything a player can.
  if (scripted) {
    let url = null;
    try {
      url = new URL(params.get('script'), location.href);
    } catch (e) {}
    if (!url || url.origin !== location.origin) {
      console.error('quorna: refused the script ' + params.get('script') +
                    ': scripts are only taken from ' + location.origin);
      args.push('--script', '/refused-script');
    } else {
      args.push('--script', '/script.txt');
      start.push(() => {
        addRunDependency('quorna-script');
        fetch(url.href, {cache: 'no-cache'})
          .then((r) => (r.ok ? r.text() : Promise.reject(new Error('HTTP ' + r.status))))
          .then((text) => FS.writeFile('/script.txt', text))
          .catch((e) => console.error('quorna: cannot read the script ' + url.href + ': ' + e.message))
          .finally(() => removeRunDependency('quorna-script'));
      });
    }
  }
  Module.arguments = args;

  // F11 is the browser's own full screen of the page, as the desktop's is the window's.
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'F11') return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen().catch(() => {});
  }, true);

  let ended = false;
  const running = () => page.classList.contains('running') && !ended;

  // The browser's back (a phone's back gesture or button) is the phone's back key: an entry of
  // the page's own in the history comes back as a popstate, and the game gets the back key
  // (Escape, as on the desktop), which closes a zoomed photo or leaves the game. Browsers skip
  // entries that a page adds without the player's touch, so the entry goes in at the player's
  // next tap or key, again after each back the game stays for.
  let guarded = false;
  let backAt = -Infinity;
  let askedToKeep = false;
  const touched = (e) => {
    if (!e.isTrusted || !running()) return;
    if (!guarded) {
      history.pushState({quorna: 'back'}, '');
      guarded = true;
    }
    // Asked at a tap: some browsers ask the player, and a question nobody asked for is refused.
    if (!askedToKeep && navigator.storage && navigator.storage.persist) {
      askedToKeep = true;
      navigator.storage.persist()
        .then((kept) => console.log('quorna: the browser ' + (kept ? 'keeps' : 'may clear') +
                                    ' the game\'s storage when it runs short of room'))
        .catch(() => {});
    }
  };
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
    window.addEventListener(type, touched, true);
  }
  window.addEventListener('popstate', () => {
    if (!guarded || !running()) return;
    guarded = false;
    backAt = performance.now();
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true}));
    }
  });

  // Leaving the page, once the last writes are in IndexedDB: back to where the player came from
  // (past the page's own entry), or a closing screen when there is nowhere to go back to.
  const leave = () => {
    const steps = guarded ? 2 : 1;
    Module.quornaSyncStorage(() => {
      history.go(-steps);
      setTimeout(() => page.classList.add('ended'), 600);
    });
  };

  const finish = (code) => {
    if (ended) return;
    ended = true;
    const backed = performance.now() - backAt < 3000;
    if (Module.quornaStorageLock === 'busy') page.classList.add('busy');
    // A script's end is told at once: what it did must already be in IndexedDB by the game's
    // own commits, which is what the browser tests check by closing the page right away.
    if (scripted) {
      // The game lets go of its canvas as main returns: its last picture stays on the page.
      try {
        const still = new Image();
        still.src = Module.canvas.toDataURL('image/png');
        still.id = 'still';
        page.appendChild(still);
      } catch (e) {}
      document.title = 'quorna-exit:' + code;
      // A back that quit the game leaves the page as it does for a player.
      if (backed) leave();
      return;
    }
    if (Module.quornaStorageLock !== 'busy') leave();
  };
  Module.onQuornaExit = finish;
  Module.onExit = finish;
  Module.onAbort = (what) => {
    console.error('quorna: the game stopped: ' + what);
    page.classList.add('crashed');
    if (scripted) document.title = 'quorna-exit:1';
  };

  // The site's own files, kept for visits without a network (sw.js): registered once the game
  // runs, so that fetching them never slows its start.
  // The big files this visit has loaded are handed over from the browser's own cache (never the
  // network) into `quorna-site-incoming`, where the worker takes each one the server says is
  // still current instead of downloading it again.
  const handOver = () => {
    if (!('caches' in window)) return Promise.resolve();
    return caches.open('quorna-incoming').then((cache) => Promise.all(
      ['quorna.js', 'quorna.wasm', 'quorna.data'].map((file) =>
        fetch(file, {cache: 'only-if-cached', mode: 'same-origin'})
          .then((r) => (r.ok && r.headers.get('ETag') ? cache.put(file, r) : null))
          .catch(() => null))));
  };
  const keepOffline = () => {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    handOver().catch(() => null)
      .then(() => navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}))
      .catch((e) => console.warn('quorna: the site is not kept for offline visits: ' + e.message));
  };
  Module.monitorRunDependencies = (left) => {
    if (left !== 0 || page.classList.contains('running')) return;
    page.classList.add('running');
    if (document.readyState === 'complete') setTimeout(keepOffline, 1000);
    else window.addEventListener('load', () => setTimeout(keepOffline, 1000));
  };
})();
