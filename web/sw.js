// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the whole site in the browser after the first visit, so that it plays with the network
// off. Each build of the site names its own cache (the version and a digest of its files): a
// newly deployed site installs a worker of its own, which fills its cache, takes over and drops
// the caches that came before it, and the next load plays the new version. The files are asked
// of the server again, which answers only that they have not changed where the browser already
// holds them, as after the first load.
const CACHE = "@CACHE@ " + self.registration.scope;
const FILES = @FILES@;

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(file => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  const scope = " " + self.registration.scope;
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.endsWith(scope) && name !== CACHE)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  if (event.request.method !== "GET")
    return;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(kept => kept || fetch(event.request)));
});
