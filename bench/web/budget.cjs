// The browser build's budget, measured by hand (scripts/web-budget.sh runs it): the site served on
// loopback, loaded by Debian's chromium with software WebGL as a phone of 412x915 CSS pixels at a
// device pixel ratio of 2.625, each run in a fresh profile (nothing cached, nothing stored).
//
//   node budget.cjs SITE_DIR [--out DIR] [--runs N] [--phone-network]
//
// It reports
// - the bytes transferred (as sent, gzip where the server compresses) until the language screen
//   shows, file by file, and the time to that first frame;
// - the bytes of the first level package after the level tap;
// - the play screen's frames: the work of one (from the browser's animation callback until the
//   game asks for the next), painted frames apart from still ones, and the time between two.
// --phone-network loads through Chromium's throttling at the mobile profile page-speed tools use
// (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip), for the first frame as a phone sees it.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {spawn} = require('node:child_process');
const {chromium} = require('playwright-core');

const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
}
const site = path.resolve(args.find((a, i) => !a.startsWith('--') &&
                                            !['--out', '--runs'].includes(args[i - 1])) || '');
const out = path.resolve(option('--out', 'web-budget'));
const runs = Number(option('--runs', '3'));
const phoneNetwork = args.includes('--phone-network');
const phone = {viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625, isMobile: true,
               hasTouch: true};
const budget = 3.5e6;
// The last frames of the script below, all of them on the play screen.
const playFrames = 480;
const script = path.join(__dirname, 'play_level1.txt');

// Watches the game's frames from the page: the game asks for an animation frame at the end of
// each of its frames, so the first request is the first frame drawn, and the time from a
// callback to the next request is one frame's work. WebGL draw calls are counted per frame, to
// tell a frame that painted from a still one (which the renderer skips).
function watchFrames() {
  const q = (window.__quornaBudget = {firstFrame: 0, frames: []});
  const request = window.requestAnimationFrame.bind(window);
  let began = -1;
  let draws = 0;
  for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!gl) continue;
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = gl.prototype[name];
      gl.prototype[name] = function (...a) {
        ++draws;
        return draw.apply(this, a);
      };
    }
  }
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    if (!q.firstFrame) q.firstFrame = now;
    else if (began >= 0) q.frames.push([began, now - began, draws]);
    began = -1;
    draws = 0;
    return request((t) => {
      began = performance.now();
      callback(t);
    });
  };
}

function chromiumPath() {
  if (process.env.QUORNA_CHROMIUM) return process.env.QUORNA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && fs.existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  return 'chromium';
}

function serve() {
  const server = spawn('python3', [path.resolve(__dirname, '../../web/serve.py'), site, '0'], {
    env: {...process.env, QUORNA_SERVE_QUIET: '1'},
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({server, origin: 'http://127.0.0.1:' + m[1]});
    });
    server.on('exit', (code) => reject(new Error('the site server stopped: ' + code)));
  });
}

// A page in a fresh phone profile, with every request's size as it came over the wire.
async function phonePage(browser, throttled) {
  const context = await browser.newContext(phone);
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const requests = new Map();
  cdp.on('Network.requestWillBeSent', (e) =>
    requests.set(e.requestId, {url: e.request.url, bytes: 0, done: false}));
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) Object.assign(r, {bytes: e.encodedDataLength, done: true});
  });
  cdp.on('Network.loadingFailed', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.done = true;
  });
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  if (throttled) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8});
  }
  const lines = [];
  page.on('console', (m) => lines.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  return {context, page, requests, lines};
}

async function settled(requests, which) {
  for (let i = 0; i < 200 && [...requests.values()].some((r) => which(r) && !r.done); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The page with no script, as a new player opens it, until the language screen is drawn.
async function firstLoad(browser, origin, throttled, shot) {
  const p = await phonePage(browser, throttled);
  await p.page.goto(origin + '/');
  await p.page.waitForFunction(() => window.__quornaBudget.firstFrame > 0, null,
                               {timeout: 180000, polling: 20});
  const firstFrame = await p.page.evaluate(() => window.__quornaBudget.firstFrame);
  const before = new Set(p.requests.keys());
  await settled(p.requests, () => true);
  // What the page asked for by its first frame; anything asked later is not part of it.
  const files = [...p.requests.entries()].filter(([id]) => before.has(id)).map(([, r]) => r);
  if (shot) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await p.page.screenshot({path: path.join(out, shot)});
  }
  const later = [...p.requests.entries()].filter(([id]) => !before.has(id)).map(([, r]) => r);
  await p.context.close();
  return {firstFrame, files, later, log: p.lines};
}

// English picked, level 1 opened and its first stage played by the game's own automation.
async function playLevel(browser, origin, shot) {
  const p = await phonePage(browser, false);
  await p.page.goto(origin + '/?script=scripts/budget_play_level1.txt');
  await p.page.waitForFunction(() => document.title.startsWith('quorna-exit:'), null,
                               {timeout: 300000});
  const code = Number((await p.page.title()).slice('quorna-exit:'.length));
  await settled(p.requests, () => true);
  const frames = await p.page.evaluate(() => window.__quornaBudget.frames);
  if (shot) await p.page.screenshot({path: path.join(out, shot)});
  await p.context.close();
  const packages = [...p.requests.values()].filter((r) => /\/packages\//.test(r.url));
  return {code, frames, packages, log: p.lines};
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};
const percentile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const kb = (n) => (n / 1000).toFixed(1) + ' kB';
const short = (url) => new URL(url).pathname.replace(/^\//, '') || 'index.html';

async function main() {
  if (!fs.existsSync(path.join(site, 'quorna.wasm'))) {
    console.error('usage: node budget.cjs SITE_DIR [--out DIR] [--runs N] [--phone-network]');
    process.exit(2);
  }
  fs.mkdirSync(out, {recursive: true});
  fs.mkdirSync(path.join(site, 'scripts'), {recursive: true});
  fs.copyFileSync(script, path.join(site, 'scripts', 'budget_play_level1.txt'));
  const {server, origin} = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const report = {};
  try {
    const loads = [];
    for (let i = 0; i < runs; ++i) {
      loads.push(await firstLoad(browser, origin, false, i === 0 ? 'language-screen.png' : null));
    }
    const first = loads[0];
    const total = first.files.reduce((n, r) => n + r.bytes, 0);
    console.log('Until the language screen shows (' + phone.viewport.width + 'x' +
                phone.viewport.height + ' at ' + phone.deviceScaleFactor + '):');
    for (const r of [...first.files].sort((a, b) => b.bytes - a.bytes)) {
      console.log('  ' + short(r.url).padEnd(28) + kb(r.bytes).padStart(12));
    }
    console.log('  ' + 'total'.padEnd(28) + kb(total).padStart(12) + '   budget ' + kb(budget) +
                (total <= budget ? ', within it' : ', OVER IT'));
    if (first.later.length) {
      console.log('  asked for after the first frame: ' +
                  first.later.map((r) => short(r.url) + ' ' + kb(r.bytes)).join(', '));
    }
    const ttf = median(loads.map((l) => l.firstFrame));
    console.log('Time to the first frame, loopback: ' + ttf.toFixed(0) + ' ms (median of ' + runs +
                '; ' + loads.map((l) => l.firstFrame.toFixed(0)).join(', ') + ')');
    report.firstLoad = {bytes: total, files: first.files.map((r) => [short(r.url), r.bytes]),
                        firstFrameMs: ttf};
    if (phoneNetwork) {
      const slow = await firstLoad(browser, origin, true, null);
      console.log('Time to the first frame, phone network: ' + slow.firstFrame.toFixed(0) + ' ms');
      report.firstLoad.phoneNetworkFirstFrameMs = slow.firstFrame;
    }

    const plays = [];
    for (let i = 0; i < runs; ++i) {
      const play = await playLevel(browser, origin, i === 0 ? 'play-screen.png' : null);
      if (play.code !== 0) {
        console.error(play.log.join('\n'));
        throw new Error('the play script ended with ' + play.code);
      }
      plays.push(play);
    }
    const play = plays[0];
    const level = play.packages.filter((r) => !/\/packages\/adverts\//.test(r.url));
    const adverts = play.packages.filter((r) => /\/packages\/adverts\//.test(r.url));
    const pkg = level.reduce((n, r) => n + r.bytes, 0);
    console.log('After the level tap, the first level package: ' + kb(pkg) + ' (' +
                level.map((r) => short(r.url) + ' ' + kb(r.bytes)).join(', ') + ')');
    console.log('  and the house adverts\' pictures, fetched once the list shows: ' +
                kb(adverts.reduce((n, r) => n + r.bytes, 0)) + ' in ' + adverts.length + ' files');
    // Every run's frames together: a shared machine's hiccups weigh less in the pooled figures.
    const frames = plays.map((p) => p.frames.slice(-playFrames));
    const painted = frames.flat().filter((f) => f[2] > 0).map((f) => f[1]);
    const still = frames.flat().filter((f) => f[2] === 0).map((f) => f[1]);
    const gaps = frames.flatMap((run) => run.slice(1).map((f, i) => f[0] - run[i][0]));
    const ms = (x) => x.toFixed(2) + ' ms';
    console.log('Play screen, the last ' + playFrames + ' frames of ' + runs +
                ' runs (the work of a frame):');
    console.log('  painted ' + String(painted.length).padStart(4) + ': median ' +
                ms(median(painted)) + ', 95th ' + ms(percentile(painted, 0.95)) + ', longest ' +
                ms(Math.max(...painted)));
    console.log('  still   ' + String(still.length).padStart(4) + ': median ' + ms(median(still)) +
                ', 95th ' + ms(percentile(still, 0.95)));
    console.log('  from one frame to the next: median ' + ms(median(gaps)) + ', 95th ' +
                ms(percentile(gaps, 0.95)));
    report.levelPackageBytes = pkg;
    report.advertBytes = adverts.reduce((n, r) => n + r.bytes, 0);
    report.playFrame = {painted: painted.length, paintedMedianMs: median(painted),
                        painted95Ms: percentile(painted, 0.95), still: still.length,
                        stillMedianMs: median(still), gapMedianMs: median(gaps),
                        gap95Ms: percentile(gaps, 0.95)};
    fs.writeFileSync(path.join(out, 'budget.json'), JSON.stringify(report, null, 2) + '\n');
    console.log('Screenshots and budget.json in ' + out);
  } finally {
    await browser.close();
    server.kill('SIGTERM');
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
