// The browser build played in headless Chromium (Debian's, with software WebGL), driven by
// playwright-core: the page runs the game's own automation scripts (?script=) and says how they
// ended in its title. The site is served on loopback by web/serve.py, started and stopped here.
//
//   QUORNA_SITE=build-web-test/site QUORNA_SHOTS=DIR node --test browser.test.cjs
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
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

test('the daily puzzle comes from the site and its stage is played', async () => {
  const context = await browser.newContext({viewport});
  const run = await play(context, '?script=scripts/daily.txt', 'daily.png');
  await context.close();
  assert.strictEqual(run.code, 0, run.log);
});
