// Keeps a copy of the page so it opens and plays offline after the first visit. The build writes the
// list of files and its version below; a new version replaces the old copy. The tuning sheets are
// fetched from the network first (the game's offline rules handle their absence); everything else
// is served from the copy.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "purrmerge-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("purrmerge-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const path = new URL(request.url).pathname;
  if (path.includes("/tuning/") || path.endsWith("/settings.toml")) {
    event.respondWith(fetch(request).catch(() => caches.match(request, { ignoreSearch: true }).then((r) => r || Response.error())));
    return;
  }
  event.respondWith(
    caches.match(request, { ignoreSearch: true }).then((cached) => cached || fetch(request))
  );
});
