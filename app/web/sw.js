// The page's service worker: keeps the files of this build in a cache named after their contents,
// answers the page's requests for them from it (so a second visit plays without the network) and,
// once a build with other contents takes over, lets go of the old cache. Filled in at build time
// with each file's SHA-256: a file that does not match (the server got a new build half-way) is not
// kept, and the worker tries again on a later visit. A new worker waits until no page of the old
// one is open, so a page never mixes the code of two builds.
var VERSION = "@TW_VERSION@";
var FILES = @TW_FILES@; // name: SHA-256
var CACHE = "tidewake-" + VERSION;

function hex(buffer) {
  return Array.prototype.map
    .call(new Uint8Array(buffer), function (b) { return (b < 16 ? "0" : "") + b.toString(16); })
    .join("");
}

function keep(cache, name) {
  return fetch(new Request(name, { cache: "reload" })).then(function (reply) {
    if (!reply.ok) throw new Error(name + ": " + reply.status);
    return reply
      .clone()
      .arrayBuffer()
      .then(function (body) { return crypto.subtle.digest("SHA-256", body); })
      .then(function (digest) {
        if (hex(digest) !== FILES[name]) throw new Error(name + " is not this build's");
        return cache.put(name, reply);
      });
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      return Promise.all(Object.keys(FILES).map(function (name) { return keep(cache, name); })).catch(function (e) {
        return caches.delete(CACHE).then(function () { throw e; });
      });
    })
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
  );
});

// One of this build's files, by its name beside the worker (the page's address with its options).
function ours(request) {
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return null;
  var scope = new URL("./", location.href).pathname;
  if (url.pathname.indexOf(scope) !== 0) return null;
  var name = url.pathname.substring(scope.length) || "tidewake.html";
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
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
