// The service worker: keeps one build of the game in the browser's cache so that it starts offline.
// Each build has a cache of its own, named after it (the build writes its name in below). A new build
// is downloaded whole while the old one still plays; then it takes over, and the old cache is dropped,
// so a page never mixes the files of two builds.
"use strict";

const BUILD = "@BUILD_ID@";
const SIZES = @SIZES@;
const CACHE = "iceberry-" + BUILD;
const FILES = ["./", "loader.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
  "icons/icon-maskable-512.png",
  "iceberry.js", "iceberry.wasm", "iceberry.data"];

// Tells the pages the bytes of a file downloaded so far (the first visit shows them on its loading bar).
async function report(file, loaded) {
  const pages = await self.clients.matchAll({ includeUncontrolled: true, type: "window" });
  for (const page of pages) page.postMessage({ type: "progress", file, loaded });
}

async function keep(cache, file) {
  const response = await fetch(file, { cache: "no-cache" });
  if (!response.ok) throw new Error(file + ": " + response.status);
  if (!(file in SIZES) || !response.body) return cache.put(file, response);
  const reader = response.body.getReader();
  const parts = [];
  let loaded = 0, told = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    loaded += value.length;
    if (loaded - told > 65536) {
      told = loaded;
      report(file, loaded);
    }
  }
  report(file, loaded);
  // Kept as the bytes the page reads: the transfer's compression is undone already.
  const headers = new Headers(response.headers);
  headers.delete("Content-Encoding");
  headers.delete("Content-Length");
  return cache.put(file, new Response(new Blob(parts), { status: 200, headers }));
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file) => keep(cache, file)));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("iceberry-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, whatever its query; the build's files by name; anything else from the network:
  // the scores, and any other page in scope (a score server at "/" serves /metrics, /health, ...).
  const scope = new URL(self.registration.scope);
  const path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  let key = null;
  if (request.mode === "navigate") key = path === "" || path === "index.html" ? "./" : null;
  else if (path !== null && FILES.includes(path)) key = path;
  if (key === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key);
    return kept || fetch(request);
  })());
});
