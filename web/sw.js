// Keeps the whole game in the browser's cache, so that it starts with no network. The build
// writes the version (a hash of the files), so a new build replaces the old cache whole.
const VERSION = '@VERSION@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               'icons/128.png', 'icons/256.png', 'icons/512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== VERSION).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first: the files of one version never change. Anything else goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  const key = url.origin === location.origin && url.pathname.endsWith('/') ? './' : event.request;
  event.respondWith(caches.open(VERSION)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
