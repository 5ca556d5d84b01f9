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

self.addEventListener('install', (event) => {
  // Fresh from the server, never from the browser's HTTP cache, where an older build may sit.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, {cache: 'reload'})))));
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
