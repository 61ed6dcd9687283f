// The page's service worker: keeps the files of this build in a cache named after their contents,
// answers the page's requests for them from it (so a second visit plays without the network) and,
// once a build with other contents is installed, lets go of the old cache. Filled in at build time.
var VERSION = "@TW_VERSION@";
var FILES = @TW_FILES@;
var CACHE = "tidewake-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches
      .open(CACHE)
      .then(function (cache) {
        return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
      })
      .then(function () { return self.skipWaiting(); })
  );
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(
          names
            .filter(function (n) { return n.indexOf("tidewake-") === 0 && n !== CACHE; })
            .map(function (n) { return caches.delete(n); })
        );
      })
      .then(function () { return self.clients.claim(); })
  );
});

// One of this build's files, by its name beside the worker (the page's address with its options).
function ours(request) {
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return null;
  var scope = new URL("./", location.href).pathname;
  if (url.pathname.indexOf(scope) !== 0) return null;
  var name = url.pathname.substring(scope.length) || "tidewake.html";
  return FILES.indexOf(name) >= 0 ? name : null;
}

self.addEventListener("fetch", function (event) {
  var name = ours(event.request);
  if (!name) return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(name).then(function (hit) {
        return hit || fetch(event.request);
      });
    })
  );
});
