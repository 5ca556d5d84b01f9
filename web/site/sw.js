// The site kept for visits without a network: the files of one build of the site, fetched when
// the worker installs and served from the cache named after that build. A new deploy is a new
// worker (its build and list below differ), which fetches the new files beside the old ones and
// takes over once no page of the old build is open, so a running game never gets files of
// another build; the next visit plays the new one, and the old cache goes.
//
// Level packages are not kept here: the game keeps them in its own storage, checked against the
// content server's manifest, and plays them from there when the server cannot be reached.
'use strict';
const build = '@QUORNA_BUILD@';
const files = [@QUORNA_FILES@];
const cacheName = 'quorna-site-' + build;

const incoming = 'quorna-incoming';

// One file of the build, from the server, never from the browser's HTTP cache where an older
// build may sit: the copy the page handed over (pre.js) is taken when the server answers 304 to
// its ETag, so a first visit does not download the game twice.
async function keep(cache, file) {
  const url = new URL(file, self.registration.scope).href;
  const handed = await caches.open(incoming).then((c) => c.match(url)).catch(() => undefined);
  const etag = handed && handed.headers.get('ETag');
  const response = await fetch(new Request(url, {
    cache: 'no-store',
    headers: etag ? {'If-None-Match': etag} : {},
  }));
  if (response.status === 304 && handed) return cache.put(url, handed);
  if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
  return cache.put(url, response);
}

self.addEventListener('install', (event) => {
  // All the files or none: a build half kept would not open offline.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(files.map((file) => keep(cache, file))))
    .catch((e) => caches.delete(cacheName).then(() => Promise.reject(e)))
    .finally(() => caches.delete(incoming)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('quorna-site-') && name !== cacheName)
    .map((name) => caches.delete(name)))));
});

const scope = new URL(self.registration.scope);
const kept = new Set(files.map((file) => new URL(file, scope).pathname));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // The page itself, whatever its query (?level=, ?script=): the build's index.html.
  let key = null;
  if (request.mode === 'navigate' && url.pathname === scope.pathname) key = 'index.html';
  else if (kept.has(url.pathname)) key = url.pathname;
  if (!key) return;  // packages, and anything else: the network, as without a worker
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(new URL(key, scope).href, {ignoreSearch: true}))
    .then((hit) => hit || fetch(request)));
});
