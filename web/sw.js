// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the whole site in the browser after the first visit, so that it plays with the network
// off. The build wrote here the digest of each of its files: the worker's cache holds those
// files and no others, each checked against its digest, one consistent set. Each build's list
// makes this file's bytes differ, and the page registers the worker under an address that
// carries their digest, so that a newly deployed site installs a worker of its own whatever
// the files' dates. That worker fills a cache of its own, takes over and drops the caches that
// came before it. A server may answer that a file has not changed because its date and size
// have not: where what the browser holds does not match the digest, the file is asked for
// again, past the browser's HTTP cache; where it still does not, the install fails and the
// last set stays whole.
const CACHE = "@CACHE@ " + self.registration.scope;
const FILES = @FILES@;

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), byte => byte.toString(16).padStart(2, "0")).join("");
}

async function fetchChecked(file, digest) {
  for (const cache of ["no-cache", "reload"]) {
    const response = await fetch(new Request(file, { cache }));
    if (response.ok && await sha256(response) === digest)
      return response;
  }
  throw new Error(`${file} does not match the site's build`);
}

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const checked = await Promise.all(Object.entries(FILES).map(async ([file, digest]) =>
      [file, await fetchChecked(file, digest)]));
    const cache = await caches.open(CACHE);
    await Promise.all(checked.map(([file, response]) => cache.put(file, response)));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", event => {
  const scope = " " + self.registration.scope;
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.endsWith(scope) && name !== CACHE)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Only the site's own files come from the cache; anything else, such as the page's look at
// whether the site is still on its server, goes to the network as the page asked for it.
const KEPT = new Set(Object.keys(FILES).map(file => new URL(file, self.registration.scope).href));

self.addEventListener("fetch", event => {
  const url = new URL(event.request.url);
  url.search = "";
  if (event.request.method !== "GET" || !KEPT.has(url.href))
    return;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(url.href))
    .then(kept => kept || fetch(event.request)));
});
