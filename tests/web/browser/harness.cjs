// What the browser tests share: the browser to drive and the site server on loopback.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {spawn} = require('node:child_process');

const serveScript = path.resolve(__dirname, '../../../web/serve.py');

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

// web/serve.py serving `site` on 127.0.0.1:`port` (0: any free port). Resolves once it listens,
// with its origin, the answers it has sent so far (answered(): "200 /quorna.wasm", ...) and a
// stop() that ends that process and waits for it.
async function serve(site, port = 0) {
  const server = spawn('python3', [serveScript, site, String(port)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let log = '';
  server.stderr.on('data', (d) => {
    log += d;
  });
  const answered = () => [...log.matchAll(/"GET (\S+) HTTP\/[\d.]+" (\d+)/g)]
    .map((m) => m[2] + ' ' + m[1]);
  const exited = new Promise((resolve) => server.on('exit', resolve));
  const listening = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve(Number(m[1]));
    });
    exited.then((code) => reject(new Error('the site server stopped: ' + code)));
  });
  return {
    port: listening,
    origin: 'http://127.0.0.1:' + listening,
    answered,
    stop: () => {
      server.kill('SIGTERM');
      return exited;
    },
  };
}

// Headless, with software WebGL.
function launch() {
  const {chromium} = require('playwright-core');
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

module.exports = {chromiumPath, launch, serve};
