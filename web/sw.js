// The site's service worker: each edition's files are kept in a cache named for the contents of
// the whole site, so that a second visit plays offline, and a new build, whose files differ, is
// kept anew and replaces the old one at the next visit. The build writes the list, each file
// with the start of its SHA-256.
//
// An edition is kept once it has been opened, when its page asks (a message, "keep"). The page
// hands over the files it fetched itself, which are kept as they came when they are this
// build's (their SHA-256 says so), and only what the cache then lacks is fetched: on a first
// visit each file crosses the wire once, whatever the browser's own cache holds. A new build
// keeps the editions already kept as it installs, before it replaces the old cache.
const kCache = 'tictactoe-@TTT_VERSION@';
const kFiles = {
  @TTT_FILES@
};

// The classic edition's own folder; the main edition's page, code and files at the top; the
// icons and such beside them serve both. The pictures only an installing browser asks for (it
// fetches them itself, online), and the font's licence, which no page shows, are not kept.
const kMainOnly = /^(index\.|texts\.js$|manifest\.webmanifest$)/;
const kNotKept = /(^|\/)(icon-192\.png|icon-512\.png|icon-maskable\.png|apple-touch-icon\.png|font-licence\.txt)$/;
const filesOf = (edition) => Object.keys(kFiles).filter((f) => !kNotKept.test(f) &&
  (edition === 'classic' ? f.startsWith('classic/') || (!f.includes('/') && !kMainOnly.test(f))
    : !f.startsWith('classic/')));
const scope = () => new URL(self.registration.scope).pathname;
const editionAt = (url) => (new URL(url).pathname.startsWith(scope() + 'classic/') ? 'classic'
  : 'main');
const lacking = (cache, files) => Promise.all(files.map((f) => cache.match(f)))
  .then((found) => files.filter((f, i) => !found[i]));
const keepLacking = (cache, edition) => lacking(cache, filesOf(edition))
  .then((left) => cache.addAll(left).then(() => left.length));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => names.filter((name) => name.startsWith('tictactoe-') && name !== kCache))
    .then((older) => (older.length === 0 ? null : self.clients
      .matchAll({ includeUncontrolled: true, type: 'window' })
      .then((pages) => caches.open(kCache).then((cache) => Promise.all(
        (pages.length ? [...new Set(pages.map((p) => editionAt(p.url)))] : ['main'])
          .map((edition) => keepLacking(cache, edition)))))))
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

// A file the page handed over, kept when it is this build's own: its name, and its SHA-256.
const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0'))
  .join('');
const keepHeld = (cache, edition, held) => Promise.all((Array.isArray(held) ? held : [])
  .map((file) => {
    if (!file || typeof file.url !== 'string' || !(file.body instanceof ArrayBuffer)) return 0;
    const url = new URL(file.url, self.registration.scope);
    const name = url.pathname.startsWith(scope()) ? url.pathname.slice(scope().length) : '';
    if (url.origin !== self.location.origin || !filesOf(edition).includes(name)) return 0;
    return crypto.subtle.digest('SHA-256', file.body).then((sum) => (!hex(sum).startsWith(kFiles[name])
      ? 0 : cache.put(name, new Response(file.body, {
        headers: { 'Content-Type': String(file.type || 'application/octet-stream') },
      })).then(() => 1)));
  })).then((put) => put.reduce((a, b) => a + b, 0));

// A page asks for its edition to be kept, and is told once it is, and whether anything had to be
// kept for it: it then plays offline.
self.addEventListener('message', (event) => {
  const edition = event.data && event.data.keep;
  if (edition !== 'main' && edition !== 'classic') return;
  event.waitUntil(caches.open(kCache)
    .then((cache) => lacking(cache, filesOf(edition))
      .then((before) => keepHeld(cache, edition, event.data.held)
        .then(() => keepLacking(cache, edition))
        .then(() => before.length > 0)))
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
