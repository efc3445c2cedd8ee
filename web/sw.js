// The site's service worker: every file of both editions is kept in a cache named for their
// contents, so that a second visit plays offline, and a new build, whose files differ, is
// fetched whole and replaces the old one at the next visit. The build writes the list.
const kCache = 'tictactoe-@TTT_VERSION@';
const kFiles = [@TTT_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

// No clients.claim(): the page that registered the worker has loaded all it needs, and a page
// claimed while it waits in the back/forward cache is dropped from it, losing the match of a
// player who left during the first visit's download. The next visit is the worker's.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('tictactoe-') && name !== kCache)
      .map((name) => caches.delete(name)))));
});

// The site's own files from the cache; anything else, or a file the cache lacks, from the
// network. A folder is its index.html.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  url.search = '';
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(url.href))
    .then((kept) => kept || fetch(event.request)));
});
