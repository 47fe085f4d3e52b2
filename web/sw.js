// The game's offline copy: every file of one build in a cache named by the build's hash.
// The page asks for the build's files by version (name?v=HASH), and each version is answered
// from its own cache or the server, so old and new files never mix. The page itself comes
// from the network when there is one (a new build is used on the next load) and from the
// cache offline.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'bendrunner-' + VERSION;
const PAGE = new URL('index.html', self.registration.scope).href;
const kNetworkWaitMs = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of FILES) {
      const response = await fetch(`${name}?v=${VERSION}`);
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      await cache.put(name === 'index.html' ? PAGE : new URL(`${name}?v=${VERSION}`, self.registration.scope).href,
                      response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('bendrunner-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (event.request.mode === 'navigate') event.respondWith(page(event.request));
  else if (url.searchParams.has('v')) event.respondWith(versioned(event.request, url.searchParams.get('v')));
});

// The page from the network, or the cached one when the network fails or is too slow.
async function page(request) {
  const cached = caches.open(CACHE).then((cache) => cache.match(PAGE));
  const network = fetch(request);
  const slow = new Promise((resolve) => setTimeout(resolve, kNetworkWaitMs));
  try {
    const first = await Promise.race([network, slow.then(() => cached)]);
    if (first) return first;
    return await network;
  } catch (e) {
    const copy = await cached;
    if (copy) return copy;
    throw e;
  }
}

async function versioned(request, version) {
  const name = 'bendrunner-' + version;
  if (await caches.has(name)) {
    const hit = await (await caches.open(name)).match(request);
    if (hit) return hit;
  }
  return fetch(request);
}
