// The browser build on a phone: 412x915 CSS pixels at a pixel ratio of 2.625, with touch, in
// Debian's headless Chromium driven by playwright-core. Real fingers come from Chromium's
// touchscreen (CDP touch events), not from script commands; the game's own scripts (?script=)
// do the rest and hold still where the test's finger has to act (frameGate below). The site is
// served on loopback by web/serve.py, started and stopped here, and stopped midway for a visit
// without a network.
//
//   QUORNA_SITE=build-web-test/site QUORNA_SHOTS=DIR node --test phone.test.cjs
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const {test, before, after} = require('node:test');
const {launch, serve} = require('./harness.cjs');

const site = path.resolve(process.env.QUORNA_SITE);
const shots = path.resolve(process.env.QUORNA_SHOTS || 'browser-shots');
const phone = {viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};

let server = null;
let origin = '';
let browser;

// The site server; started again on the same port after a stop, so that the origin, and with it
// the worker and the storage, stays the same.
async function startServer() {
  server = await serve(site, server ? server.port : 0);
  origin = server.origin;
}
async function stopServer() {
  await server.stop();
}

before(async () => {
  fs.mkdirSync(shots, {recursive: true});
  await startServer();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// In the page: the game held between two frames. When a file /tmp/gate-*.json appears (a
// script's `dump`, which also says what is on the screen then), the page's animation frames
// wait until the test lets them go (quornaGate.release()).
function frameGate() {
  const raf = window.requestAnimationFrame.bind(window);
  const gate = (window.quornaGate = {seen: [], at: null, held: []});
  const next = () => {
    try {
      return FS.readdir('/tmp').find((f) => f.startsWith('gate-') && !gate.seen.includes(f)) || null;
    } catch (e) {
      return null;  // the game's file system is not there yet
    }
  };
  window.requestAnimationFrame = (callback) => raf((time) => {
    if (!gate.at && (gate.at = next())) gate.seen.push(gate.at);
    if (gate.at) gate.held.push(callback);
    else callback(time);
  });
  gate.release = () => {
    gate.at = null;
    gate.held.splice(0).forEach((callback) => raf(callback));
  };
}

// Waits for the game to be held at `name` and gives its scene dump.
async function heldAt(page, name) {
  await page.waitForFunction((n) => window.quornaGate.at === n || document.title.startsWith('quorna-exit:'),
                             name, {timeout: 120000, polling: 100});
  const title = await page.title();
  if (title.startsWith('quorna-exit:')) {
    throw new Error('the script ended (' + title + ') before ' + name + ':\n' + (page.lines || []).join('\n'));
  }
  return page.evaluate((n) => JSON.parse(FS.readFile('/tmp/' + n, {encoding: 'utf8'})), name);
}
const release = (page) => page.evaluate(() => window.quornaGate.release());

// Scene dumps: objects by a test, their label, and where they are on the page.
function find(dump, wanted) {
  const walk = (node) => {
    if (wanted(node)) return node;
    for (const child of node.children || []) {
      const hit = walk(child);
      if (hit) return hit;
    }
    return null;
  };
  for (const root of dump.roots) {
    const hit = walk(root);
    if (hit) return hit;
  }
  return null;
}
const labelOf = (node) => (node.components || []).find((c) => c.type === 'Text')?.text;
const named = (name) => (node) => node.name === name;
const tile = (dump, text) => find(dump, (n) => n.name === 'Buttontext' && n.active &&
                                         find({roots: n.children || []}, (c) => labelOf(c) === text));
// World units (128 canvas pixels, y up, centred) to the page's CSS pixels.
async function onPage(page, node) {
  const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  const [x, y] = node.position;
  return {x: r.left + (360 + x * 128) / 720 * r.width, y: r.top + (640 - y * 128) / 1280 * r.height};
}

// The canvas draws at the screen's own pixels: its backing store is its CSS size times the
// pixel ratio (to the pixel SDL rounds to).
async function assertCrisp(page, where) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return {w: canvas.width, h: canvas.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio};
  });
  assert.ok(Math.abs(c.w - c.cssW * c.dpr) <= 1 && Math.abs(c.h - c.cssH * c.dpr) <= 1,
            where + ': the canvas has ' + c.w + 'x' + c.h + ' pixels for ' + c.cssW + 'x' + c.cssH +
            ' CSS pixels at ' + c.dpr);
}

function watch(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  page.lines = lines;
  return lines;
}

async function exitCode(page) {
  await page.waitForFunction(() => document.title.startsWith('quorna-exit:'), null, {timeout: 240000});
  return Number((await page.title()).slice('quorna-exit:'.length));
}

// Runs scripts/<name>.txt in a new page of `context` and closes the page as soon as it ends.
async function play(context, name, {shot, then} = {}) {
  const page = await context.newPage();
  const lines = watch(page);
  await page.goto(origin + '/?script=scripts/' + name + '.txt');
  const code = await exitCode(page);
  if (shot) await page.screenshot({path: path.join(shots, shot)});
  const extra = then ? await then(page) : undefined;
  await page.close();
  assert.strictEqual(code, 0, name + ':\n' + lines.join('\n'));
  return extra;
}

test('a phone player picks English with a finger; the first stage stays found after closing, offline and after the back button', async () => {
  const context = await browser.newContext(phone);
  let page = await context.newPage();
  let lines = watch(page);
  // The game opens without a script: a real player's page.
  await page.goto(origin + '/');
  await page.waitForSelector('#quorna.running');
  await page.waitForFunction(() => document.title === 'Quorna');
  await page.waitForTimeout(1500);  // the language screen's first frames
  await assertCrisp(page, 'the language screen at 412x915');
  const english = {name: 'English', position: [0, 2.484375, 0]};
  const at = await onPage(page, english);
  await page.touchscreen.tap(at.x, at.y);
  // The language screen writes the index it stored to the log.
  await assert.doesNotReject(waitFor(lines, /^warning: 0$/), lines.join('\n'));
  await page.waitForTimeout(1500);
  await page.screenshot({path: path.join(shots, 'phone-412x915-levels.png')});
  await page.close();

  await play(context, 'phone_stage1');
  const worker = await play(context, 'phone_stage1_kept', {
    shot: 'phone-412x915-play.png',
    then: (p) => p.evaluate(() => navigator.serviceWorker.ready.then((r) => Boolean(r.active))),
  });
  assert.ok(worker, 'no service worker keeps the site');

  // No network at all: the browser is offline and the server is gone.
  await stopServer();
  await context.setOffline(true);
  try {
    await play(context, 'phone_offline', {shot: 'phone-412x915-offline.png'});
  } finally {
    await context.setOffline(false);
    await startServer();
  }

  // The browser's back: the first closes the zoomed photo, the second leaves the game for the
  // page the player came from.
  page = await context.newPage();
  lines = watch(page);
  await context.addInitScript(frameGate);
  const cameFrom = origin + '/packages/manifest.json';
  await page.goto(cameFrom);
  await page.goto(origin + '/?script=scripts/phone_back.txt');
  let dump = await heldAt(page, 'gate-1.json');
  const photo = await onPage(page, find(dump, named('FotoLev')));
  await page.touchscreen.tap(photo.x, photo.y);
  await release(page);
  dump = await heldAt(page, 'gate-2.json');
  assert.ok(find(dump, named('BigImagePanel')).active, 'a tap on the photo zooms it');
  await page.goBack({waitUntil: 'commit'});
  await release(page);
  dump = await heldAt(page, 'gate-3.json');
  assert.ok(!find(dump, named('BigImagePanel')).active, 'the back closes the zoomed photo first');
  assert.match(page.url(), /phone_back/);
  await page.touchscreen.tap(200, 30);  // above the canvas: a touch, and nothing for the game
  await page.goBack({waitUntil: 'commit'});
  await release(page);
  await page.waitForURL(cameFrom, {timeout: 30000});
  assert.strictEqual(await page.evaluate(() => document.title), '', lines.join('\n'));
  await page.close();
  await play(context, 'phone_after_back');
  await context.close();
});

function waitFor(lines, pattern, ms = 10000) {
  const until = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const look = () => {
      if (lines.some((l) => pattern.test(l))) return resolve();
      if (Date.now() > until) return reject(new Error('no log line ' + pattern));
      setTimeout(look, 50);
    };
    look();
  });
}

async function touchDrag(cdp, from, to, steps = 12) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [from]});
  for (let i = 1; i <= steps; ++i) {
    const x = from.x + (to.x - from.x) * i / steps;
    const y = from.y + (to.y - from.y) * i / steps;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y}]});
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

test('a finger hits a tile the shuffle moves away, taps once after the phone turns, and drags the level list', async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(frameGate);
  const page = await context.newPage();
  const lines = watch(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(origin + '/?script=scripts/phone_touch.txt');

  // Pressed as the shuffle starts, released where the tile was after it has gone elsewhere.
  let dump = await heldAt(page, 'gate-1.json');
  const pressed = tile(dump, 'BA');
  const finger = await onPage(page, pressed);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [finger]});
  await release(page);
  dump = await heldAt(page, 'gate-2.json');
  assert.notDeepStrictEqual(tile(dump, 'BA').position, pressed.position, 'the tile did not move');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await release(page);  // the script expects "BA" spelled

  // Turned to landscape: still crisp, and a tap is one tap where the finger is.
  await heldAt(page, 'gate-3.json');
  await page.setViewportSize({width: 915, height: 412});
  await release(page);
  dump = await heldAt(page, 'gate-4.json');
  await assertCrisp(page, 'landscape 915x412');
  const pl = await onPage(page, tile(dump, 'PL'));
  await page.touchscreen.tap(pl.x, pl.y);
  await release(page);
  dump = await heldAt(page, 'gate-5.json');
  assert.strictEqual(labelOf(find(dump, named('fildWords'))), 'BAPL');
  await page.setViewportSize(phone.viewport);
  await release(page);

  // The level list follows the finger up.
  dump = await heldAt(page, 'gate-6.json');
  const firstLevel = (d) => find(d, (n) => n.name === 'LevelButton' && n.active).position[1];
  const before = firstLevel(dump);
  await release(page);
  await touchDrag(cdp, {x: 206, y: 650}, {x: 206, y: 350});
  dump = await heldAt(page, 'gate-7.json');
  // 300 CSS pixels are about 525 canvas pixels, 4 world units.
  assert.ok(firstLevel(dump) - before > 2, 'the list moved from ' + before + ' to ' + firstLevel(dump));
  await page.screenshot({path: path.join(shots, 'phone-412x915-list-dragged.png')});
  await release(page);
  assert.strictEqual(await exitCode(page), 0, lines.join('\n'));
  await context.close();
});

// In the page: every write to IndexedDB counted.
function countWrites() {
  window.quornaWrites = 0;
  for (const name of ['put', 'add', 'delete', 'clear']) {
    const original = IDBObjectStore.prototype[name];
    IDBObjectStore.prototype[name] = function (...args) {
      window.quornaWrites += 1;
      return original.apply(this, args);
    };
  }
}
function noWebLocks() {
  Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined, configurable: true});
}

for (const c of [{how: 'with Web Locks'}, {how: 'without Web Locks, by a lease', init: noWebLocks}]) {
  test('a second tab is refused and writes nothing, ' + c.how, async () => {
    const context = await browser.newContext(phone);
    if (c.init) await context.addInitScript(c.init);
    await context.addInitScript(countWrites);
    const first = await context.newPage();
    await first.goto(origin + '/');
    await first.waitForSelector('#quorna.running');
    await first.waitForTimeout(1500);
    const second = await context.newPage();
    await second.goto(origin + '/');
    await second.waitForSelector('#busy', {state: 'visible', timeout: 30000});
    assert.match(await second.textContent('#busy'), /already open in another tab/);
    await second.waitForTimeout(1000);
    assert.strictEqual(await second.evaluate(() => window.quornaWrites), 0);
    // Once the first tab is closed, the second plays.
    await first.close();
    await second.click('#busy button');
    await second.waitForSelector('#quorna.running');
    await second.waitForTimeout(2000);
    assert.ok(!(await second.isVisible('#busy')), 'the game is still refused');
    await context.close();
  });
}

// In the page, for the storage tests.
function noIndexedDb() {
  Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
}
function fullStorage() {
  IDBObjectStore.prototype.put = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
}
function unreadableOnce() {
  const open = IDBFactory.prototype.open;
  let failed = false;
  IDBFactory.prototype.open = function (name, ...rest) {
    if (failed) return open.call(this, name, ...rest);
    failed = true;
    return open.call(this, name, 1);  // older than the game's database: refused
  };
}

// The browser clears the site's data while the game runs: the database goes once the game lets
// go of it.
function clearStorage(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.deleteDatabase('/persistent');
    request.onsuccess = resolve;
    request.onerror = () => reject(request.error);
  }));
}

test('storage that fails shows the save notice, play goes on, nothing saved is written over, and cleared storage is written again', async () => {
  const none = await browser.newContext(phone);
  await none.addInitScript(noIndexedDb);
  await play(none, 'phone_storage_none', {shot: 'phone-412x915-no-storage.png'});
  await none.close();

  // One profile, visit after visit: each script checks what it finds and what it is told.
  const context = await browser.newContext(phone);
  const visits = [
    {script: 'phone_storage_first'},
    {script: 'phone_storage_full', init: fullStorage, shot: 'phone-412x915-storage-full.png'},
    {script: 'phone_storage_kept'},
    {script: 'phone_storage_unread', init: unreadableOnce},
    {script: 'phone_storage_kept'},
    {script: 'phone_storage_cleared', during: clearStorage},
    {script: 'phone_storage_restored'},
  ];
  for (const visit of visits) {
    const page = await context.newPage();
    if (visit.init) await page.addInitScript(visit.init);
    if (visit.during) await page.addInitScript(frameGate);
    const lines = watch(page);
    await page.goto(origin + '/?script=scripts/' + visit.script + '.txt');
    if (visit.during) {
      await heldAt(page, 'gate-1.json');
      await visit.during(page);
      await release(page);
    }
    const code = await exitCode(page);
    if (visit.shot) await page.screenshot({path: path.join(shots, visit.shot)});
    await page.close();
    assert.strictEqual(code, 0, visit.script + ':\n' + lines.join('\n'));
  }
  await context.close();
});

for (const size of [{width: 390, height: 844, scale: 3}, {width: 768, height: 1024, scale: 2}]) {
  const name = size.width + 'x' + size.height;
  test('at ' + name + ' the game fits inside the safe area, drawn at the screen\'s pixels', async () => {
    const context = await browser.newContext({
      viewport: {width: size.width, height: size.height}, deviceScaleFactor: size.scale,
      isMobile: true, hasTouch: true,
    });
    await context.addInitScript(frameGate);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const insets = {top: 47, bottom: 34, left: 0, right: 0};
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
    await page.goto(origin + '/?script=scripts/phone_look.txt');
    await heldAt(page, 'gate-1.json');
    await assertCrisp(page, name);
    const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.ok(r.top >= insets.top - 0.5 && r.bottom <= size.height - insets.bottom + 0.5,
              'the canvas runs from ' + r.top + ' to ' + r.bottom);
    await page.screenshot({path: path.join(shots, 'phone-' + name + '-play.png')});
    await release(page);
    assert.strictEqual(await exitCode(page), 0);
    await context.close();
  });
}

// A copy of the site, deployed again with one file changed: the new build's worker takes over
// at the visit after the one that found it, never under a page of the old build.
test('the site installs from its manifest, and a new deploy replaces the kept files on the next visit', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'quorna-site-'));
  const deployed = await serve(copy);
  try {
    fs.cpSync(site, copy, {recursive: true});
    const context = await browser.newContext(phone);
    const visit = async () => {
      const page = await context.newPage();
      await page.goto(deployed.origin + '/');
      await page.waitForSelector('#quorna.running');
      await page.evaluate(() => navigator.serviceWorker.ready);
      return page;
    };
    let page = await visit();
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.strictEqual(parsed.display, 'standalone');
    assert.strictEqual(parsed.orientation, 'portrait');
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    // A test's browser context is a private one, which never installs anything.
    assert.deepStrictEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    await page.close();

    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="deploy" content="2">\n<title>'));
    const worker = path.join(copy, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const build = '([0-9a-f]+)'/, "const build = '$1-2'"));
    const deploy = (p) => p.evaluate(() => document.querySelector('meta[name=deploy]') ? 2 : 1);
    const caches = (p) => p.evaluate(() => caches.keys());

    // The visit that finds the new build still plays the one it has.
    page = await visit();
    assert.strictEqual(await deploy(page), 1);
    // Its worker has fetched the new build and waits for this page to go.
    await page.evaluate(() => new Promise((resolve) => {
      const look = () => navigator.serviceWorker.getRegistration()
        .then((r) => (r && r.waiting ? resolve() : setTimeout(look, 200)));
      look();
    }));
    await page.close();
    page = await visit();
    assert.strictEqual(await deploy(page), 2);
    const kept = await caches(page);
    assert.deepStrictEqual(kept.filter((n) => n.startsWith('quorna-site-')).length, 1, kept.join(', '));
    assert.ok(kept.some((n) => n.endsWith('-2')), kept.join(', '));
    await page.close();
    await context.close();
  } finally {
    await deployed.stop();
    fs.rmSync(copy, {recursive: true, force: true});
  }
});

test('a first visit downloads the game once: the offline worker keeps the copies the page loaded', async () => {
  const served = await serve(site);
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(served.origin + '/');
    await page.waitForSelector('#quorna.running');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith('quorna-site-'));
      const cache = await caches.open(names[0]);
      return Promise.all(['quorna.js', 'quorna.wasm', 'quorna.data']
        .map(async (f) => ((await cache.match(f)) ? (await (await cache.match(f)).arrayBuffer()).byteLength : 0)));
    });
    await context.close();
    const answers = served.answered();
    for (const [i, file] of ['/quorna.js', '/quorna.wasm', '/quorna.data'].entries()) {
      assert.deepStrictEqual(answers.filter((a) => a.endsWith(' ' + file)), ['200 ' + file, '304 ' + file],
                             answers.join('\n'));
      assert.strictEqual(kept[i], fs.statSync(path.join(site, file)).size, file);
    }
  } finally {
    await served.stop();
  }
});
