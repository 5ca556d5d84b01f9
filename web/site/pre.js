// The page's side of the game, run before the WebAssembly starts: the command line from the URL
// (?level=N, ?content-server=URL, ?script=URL), the browser's persistent storage mounted and
// read back, the lock between tabs, F11 as the browser's full
// screen, and what happens when the game ends.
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
  start.push(() => {
    FS.mkdir('/persistent');
    FS.mount(IDBFS, {}, '/persistent');
    addRunDependency('quorna-storage');
    FS.syncfs(true, (err) => {
      if (err) console.error('quorna: the browser\'s storage could not be read: ' + err);
      removeRunDependency('quorna-storage');
    });
  });

  // One game a browser profile: a second tab would overwrite the first one's progress. A tab
  // just closed may take a moment to let go of the lock.
  start.push(() => {
    if (!navigator.locks || typeof AbortSignal.timeout !== 'function') {
      Module.quornaStorageLock = 'none';
      return;
    }
    addRunDependency('quorna-lock');
    navigator.locks
      .request('quorna-storage', {signal: AbortSignal.timeout(5000)}, () => {
        Module.quornaStorageLock = 'held';
        removeRunDependency('quorna-lock');
        return new Promise(() => {});  // held as long as the page lives
      })
      .catch(() => {
        Module.quornaStorageLock = 'busy';
        removeRunDependency('quorna-lock');
      });
  });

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
  const finish = (code) => {
    if (ended) return;
    ended = true;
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
      return;
    }
    if (Module.quornaStorageLock === 'busy') {
      page.classList.add('busy');
      return;
    }
    // Quitting leaves the page, once the last writes are in IndexedDB: back to where the player
    // came from, or a closing screen.
    FS.syncfs(false, () => {
      if (document.referrer && history.length > 1) history.back();
      else page.classList.add('ended');
    });
  };
  Module.onQuornaExit = finish;
  Module.onExit = finish;
  Module.onAbort = (what) => {
    console.error('quorna: the game stopped: ' + what);
    page.classList.add('crashed');
    if (scripted) document.title = 'quorna-exit:1';
  };
  Module.monitorRunDependencies = (left) => {
    if (left === 0) page.classList.add('running');
  };
})();
