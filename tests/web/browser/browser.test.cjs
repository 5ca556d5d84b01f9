// The browser build played in headless Chromium (Debian's, with software WebGL), driven by
// playwright-core: the page runs the game's own automation scripts (?script=) and says how they
// ended in its title. The site is served on loopback by web/serve.py, started and stopped here.
//
//   QUORNA_SITE=build-web-test/site QUORNA_SHOTS=DIR node --test browser.test.cjs
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const {spawn} = require('node:child_process');
const {test, before, after} = require('node:test');
const {chromium} = require('playwright-core');

const site = path.resolve(process.env.QUORNA_SITE);
const shots = path.resolve(process.env.QUORNA_SHOTS || 'browser-shots');
const serveScript = path.resolve(__dirname, '../../../web/serve.py');
const viewport = {width: 450, height: 800};
// The browser: QUORNA_CHROMIUM, else the first chromium on PATH (players' browsers live in many
// places, not only where Debian puts its own).
function chromiumPath() {
  if (process.env.QUORNA_CHROMIUM) return process.env.QUORNA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (dir && fs.existsSync(candidate)) return candidate;
    }
  }
  return 'chromium';
}
let server, origin, browser;

before(async () => {
  fs.mkdirSync(shots, {recursive: true});
  // A copy of the packages whose manifest gives the first package a wrong SHA-256.
  const bad = path.join(site, 'packages-bad-hash');
  fs.rmSync(bad, {recursive: true, force: true});
  fs.cpSync(path.join(site, 'packages'), bad, {recursive: true});
  const manifest = JSON.parse(fs.readFileSync(path.join(bad, 'manifest.json'), 'utf8'));
  const first = manifest.packages.find((p) => p.name === 'level_0');
  first.sha256 = first.sha256.replace(/^./, (c) => (c === '0' ? '1' : '0'));
  fs.writeFileSync(path.join(bad, 'manifest.json'), JSON.stringify(manifest));

  server = spawn('python3', [serveScript, site, '0'], {
    env: {...process.env, QUORNA_SERVE_QUIET: '1'},
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  origin = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve('http://127.0.0.1:' + m[1]);
    });
    server.on('exit', (code) => reject(new Error('the site server stopped: ' + code)));
  });
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill('SIGTERM');
});

// Opens the page with `query` in `context`, waits for the script's end and returns its exit
// code, with the console kept for a failure's message.
async function play(context, query, shot) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  page.on('response', (r) => {
    if (r.status() >= 400) lines.push('HTTP ' + r.status() + ': ' + r.url());
  });
  await page.goto(origin + '/' + query);
  await page.waitForFunction(() => document.title.startsWith('quorna-exit:'), null,
                             {timeout: 240000});
  const code = Number((await page.title()).slice('quorna-exit:'.length));
  if (shot) await page.screenshot({path: path.join(shots, shot)});
  await page.close();
  return {code, log: lines.join('\n')};
}

test('a new player picks English and plays the first level to its end', async () => {
  const context = await browser.newContext({viewport});
  const run = await play(context, '?script=scripts/level1.txt', 'level1-end.png');
  await context.close();
  assert.strictEqual(run.code, 0, run.log);
});

// The first script ends half a second after what it did and the page closes at once; the second
// opens the page again in the same browser profile and checks what stayed.
async function closeAndReopen(first, second) {
  const context = await browser.newContext({viewport});
  const before = await play(context, '?script=scripts/' + first + '.txt', first + '.png');
  assert.strictEqual(before.code, 0, before.log);
  const again = await play(context, '?script=scripts/' + second + '.txt', second + '.png');
  await context.close();
  assert.strictEqual(again.code, 0, again.log);
}

test('a word found half a second before the page closes is there when it opens again', () =>
  closeAndReopen('word_then_close', 'word_after_reopen'));

test('a pack bought half a second before the page closes is credited once', () =>
  closeAndReopen('buy_then_close', 'coins_after_reopen'));

test('a package with a wrong hash is refused and the list still works', async () => {
  const context = await browser.newContext({viewport});
  const server = encodeURIComponent(origin + '/packages-bad-hash/');
  const run = await play(context, '?content-server=' + server + '&script=scripts/bad_package.txt',
                         'bad-package.png');
  await context.close();
  assert.strictEqual(run.code, 0, run.log);
  assert.match(run.log, /SHA-256/);
});

test('a script from another site is refused', async () => {
  const context = await browser.newContext({viewport});
  const run = await play(context, '?script=' + encodeURIComponent('http://localhost:9/x.txt'));
  await context.close();
  assert.notStrictEqual(run.code, 0);
  assert.match(run.log, /refused the script/);
});

test('?level=N opens that level straight away', async () => {
  const context = await browser.newContext({viewport});
  const run = await play(context, '?level=3&script=scripts/level_param.txt', 'level-param.png');
  await context.close();
  assert.strictEqual(run.code, 0, run.log);
});

// A content server on another origin (it allows the page's by CORS) whose answers for the first
// level's package go wrong in turn: 3 % of it and then silence, then a connection that never
// answers, then the whole package. Everything else it serves from the site's packages.
function troubledServer() {
  const packages = path.join(site, 'packages');
  const held = new Set();
  let asked = 0;
  const server = http.createServer((req, res) => {
    res.setHeader('Access-Control-Allow-Origin', '*');
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(packages, name);
    if (!file.startsWith(packages + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    if (name === 'level_0') {
      asked += 1;
      if (asked === 1) {
        res.writeHead(200, {'Content-Length': body.length});
        res.write(body.subarray(0, Math.ceil(body.length * 3 / 100)));
        held.add(res);
        return;
      }
      if (asked === 2) {
        held.add(res);
        return;
      }
    }
    res.writeHead(200, {'Content-Length': body.length}).end(body);
  });
  server.on('connection', (socket) => {
    server.sockets = server.sockets || new Set();
    server.sockets.add(socket);
    socket.on('close', () => server.sockets.delete(socket));
  });
  return {
    server,
    asked: () => asked,
    listen: () => new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
      resolve('http://127.0.0.1:' + server.address().port + '/'))),
    close: () => new Promise((resolve) => {
      for (const s of server.sockets || []) s.destroy();
      server.close(resolve);
    }),
  };
}

test('a download shows its progress, gives up on a stalled or silent server, and a retry gets it',
     async () => {
  const troubled = troubledServer();
  const address = await troubled.listen();
  try {
    const context = await browser.newContext({viewport});
    const run = await play(context, '?content-server=' + encodeURIComponent(address) +
                           '&script=scripts/download_trouble.txt', 'download-retried.png');
    await context.close();
    assert.strictEqual(run.code, 0, run.log);
    assert.strictEqual(troubled.asked(), 3, run.log);
  } finally {
    await troubled.close();
  }
});

// The game proper (no script): the page as a player gets it.
async function openGame(context) {
  const page = await context.newPage();
  await page.goto(origin + '/');
  await page.waitForSelector('#quorna.running', {timeout: 120000});
  // The first frames are drawn once main runs.
  await page.waitForFunction(() => window.Module && Module.calledRun, null, {timeout: 120000});
  await page.waitForTimeout(1500);
  return page;
}

test('F11 puts the page in the browser\'s full screen and takes it out again', async () => {
  const context = await browser.newContext({viewport});
  const page = await openGame(context);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement &&
                             document.fullscreenElement.id === 'quorna', null, {timeout: 10000});
  await page.screenshot({path: path.join(shots, 'full-screen.png')});
  await page.keyboard.press('F11');
  await page.waitForFunction(() => !document.fullscreenElement, null, {timeout: 10000});
  await context.close();
});

test('the sound starts with the player\'s first tap, as browsers require', async () => {
  const context = await browser.newContext({viewport});
  // Headless Chromium lets a page's sound start by itself whatever its autoplay flag says: here
  // every audio context starts held, as a phone's browser holds it until the first touch.
  await context.addInitScript(() => {
    const Plain = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Plain {
      constructor(options) {
        super(options);
        this.suspend();
      }
    };
  });
  const page = await openGame(context);
  const state = () => page.evaluate(() => {
    const sdl = window.Module && Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'no sound device';
  });
  assert.strictEqual(await state(), 'suspended');
  const box = await page.locator('#canvas').boundingBox();
  // A tap on the empty top of the language screen: nothing but the sound wakes.
  await page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.03);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
                             {timeout: 10000});
  await context.close();
});

test('the daily puzzle comes from the site and its stage is played', async () => {
  const context = await browser.newContext({viewport});
  const run = await play(context, '?script=scripts/daily.txt', 'daily.png');
  await context.close();
  assert.strictEqual(run.code, 0, run.log);
});
