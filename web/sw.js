// The site's service worker: each edition's files are kept in a cache named for the contents of
// the whole site, so that a second visit plays offline, and a new build, whose files differ, is
// kept anew and replaces the old one at the next visit. The build writes the list.
//
// An edition is kept once it has been opened: the one whose page registered the worker as the
// worker installs, the other when its page first asks (a message, "keep"). Each file is asked
// for as the browser's cache has it, which the server confirms (304) without sending it again:
// a first visit fetches what its first picture needed and little more.
const kCache = 'tictactoe-@TTT_VERSION@';
const kFiles = [@TTT_FILES@];

// The classic edition's own folder; the main edition's page, code and files at the top; the
// icons and such beside them serve both. The pictures only an installing browser asks for (it
// fetches them itself, online) are not kept: a third of a first visit's bytes again.
const kMainOnly = /^(index\.|texts\.js$|manifest\.webmanifest$)/;
const kInstallOnly = /(^|\/)(icon-512\.png|icon-maskable\.png|apple-touch-icon\.png)$/;
const filesOf = (edition) => kFiles.filter((f) => !kInstallOnly.test(f) && (edition === 'classic'
  ? f.startsWith('classic/') || (!f.includes('/') && !kMainOnly.test(f))
  : !f.startsWith('classic/')));
const scope = () => new URL(self.registration.scope).pathname;
const editionAt = (url) => (new URL(url).pathname.startsWith(scope() + 'classic/') ? 'classic'
  : 'main');
const keep = (editions) => caches.open(kCache).then((cache) => Promise.all(
  editions.map((edition) => cache.addAll(filesOf(edition)))));

self.addEventListener('install', (event) => {
  event.waitUntil(self.clients.matchAll({ includeUncontrolled: true, type: 'window' })
    .then((pages) => keep(pages.length ? [...new Set(pages.map((p) => editionAt(p.url)))]
      : ['main']))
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

// A page asks for its edition to be kept, and is told once it is, and whether its files had to be
// fetched for it: it then plays offline. Only what the cache lacks is fetched, so an edition the
// worker kept as it installed crosses the wire no second time.
const lacking = (cache, files) => Promise.all(files.map((f) => cache.match(f)))
  .then((found) => files.filter((f, i) => !found[i]));
self.addEventListener('message', (event) => {
  const edition = event.data && event.data.keep;
  if (edition !== 'main' && edition !== 'classic') return;
  event.waitUntil(caches.open(kCache)
    .then((cache) => lacking(cache, filesOf(edition))
      .then((left) => cache.addAll(left).then(() => left.length > 0)))
    .then((added) => event.source && event.source.postMessage({ kept: edition, added }))
    .catch(() => {}));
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
