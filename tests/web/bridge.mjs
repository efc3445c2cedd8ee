// bridge: one page of the web edition in headless Chromium, used from outside. The web tests
// start it, write one command a line on its standard input and read one JSON line back for
// each; every DevTools call has a time limit, and an error is a line {"error": "..."}.
//
//   node bridge.mjs SITE_DIR PAGE      PAGE such as index.html or classic/index.html
//
// Commands (x and y are the canvas's own pixels):
//   ready              waits until the game has drawn its first frames
//   press X Y          a left press and release;  move X Y  a motion
//   frames N           waits for N frames of the page
//   picture            the canvas as {w, h, rgba} (rgba in base64)
//   title | cursor | ended | sounds | misses
//                      the page title, the canvas's CSS cursor, whether the page says the game
//                      ended, how many sounds WebAudio started, texts not made at build time
//   reload             the page loaded again, and ready
//   firstpicture       when the game showed its first picture, in ms from the navigation
//   cpu S              the share of a core the page's main thread used over S seconds
//   quit
// Serves SITE_DIR itself, on the loopback, at a port of the system's choosing; starts the
// browser found in CHROMIUM (default: chromium).
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { createInterface } from 'node:readline';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

const [siteArgument, page] = process.argv.slice(2);
const siteDir = resolve(siteArgument);
const kLimit = 10000;  // ms, for any one step
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

const reply = (value) => process.stdout.write(JSON.stringify(value) + '\n');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const within = (promise, what) => Promise.race([
  promise,
  sleep(kLimit).then(() => { throw new Error(`${what}: no answer in ${kLimit} ms`); }),
]);

// The site, and nothing outside it.
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(siteDir, path.endsWith('/') ? path + 'index.html' : path);
  try {
    if (!file.startsWith(siteDir + sep) || !statSync(file).isFile()) throw new Error('no file');
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const site = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'ttt-chromium-'));
const browser = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=800,600',
  'about:blank',
], {
  stdio: ['ignore', 'ignore', 'pipe'],
  detached: true,
  // No D-Bus session bus: none is started for the test's display, to outlive it.
  env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/ttt-no-session-bus' },
});
const browserEnded = new Promise((done) => browser.on('exit', done));
// The browser and every process it started (a process group of its own) end before its
// profile is removed, so that none of them writes it again.
const finish = async (status) => {
  try {
    process.kill(-browser.pid, 'SIGKILL');
  } catch {}
  await Promise.race([browserEnded, sleep(5000)]);
  for (let i = 0; i < 20; i++) {
    try {
      rmSync(profile, { recursive: true, force: true });
      break;
    } catch {
      await sleep(50);
    }
  }
  server.close();
  process.exit(status);
};
process.on('SIGTERM', () => finish(1));

// The browser says where its DevTools listen on standard error.
const endpoint = await within(new Promise((done) => {
  let text = '';
  browser.stderr.on('data', (chunk) => {
    text += chunk;
    const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (found) done(found[1]);
  });
}), 'starting the browser');
const port = new URL(endpoint).port;
const targets = await within(
  fetch(`http://127.0.0.1:${port}/json/list`).then((r) => r.json()), 'listing pages');
const target = targets.find((t) => t.type === 'page');

// Node.js 18 has no WebSocket of its own: Debian's ws module, found through NODE_PATH.
const Socket = globalThis.WebSocket ?? createRequire(import.meta.url)('ws');
const socket = new Socket(target.webSocketDebuggerUrl);
await within(new Promise((done, fail) => { socket.onopen = done; socket.onerror = fail; }),
  'connecting');
let lastId = 0;
const pending = new Map();
socket.onmessage = (event) => {
  const message = JSON.parse(event.data);
  if (message.id && pending.has(message.id)) {
    pending.get(message.id)(message);
    pending.delete(message.id);
  }
};
const call = async (method, params = {}) => {
  const id = ++lastId;
  const answer = await within(new Promise((done) => {
    pending.set(id, done);
    socket.send(JSON.stringify({ id, method, params }));
  }), method);
  if (answer.error) throw new Error(`${method}: ${answer.error.message}`);
  return answer.result;
};
const evaluate = async (expression) => {
  const result = await call('Runtime.evaluate',
    { expression, awaitPromise: true, returnByValue: true });
  if (result.exceptionDetails) throw new Error(result.exceptionDetails.text);
  return result.result.value;
};

// Counts the sounds WebAudio starts, from before the page's own scripts run.
await call('Page.enable');
await call('Performance.enable');
await call('Page.addScriptToEvaluateOnNewDocument', {
  source: `window.tttSounds = 0;
    for (const kind of [AudioBufferSourceNode, AudioScheduledSourceNode]) {
      const start = kind.prototype.start;
      if (Object.prototype.hasOwnProperty.call(kind.prototype, 'start')) {
        kind.prototype.start = function (...args) {
          window.tttSounds++;
          return start.apply(this, args);
        };
      }
    }`,
});
// Sound is allowed only after a user gesture; the tests' first press is one.
await call('Page.navigate', { url: site + page });

const canvasAt = () => evaluate(`(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return [r.left, r.top];
})()`);
const mouse = async (type, x, y) => {
  const [left, top] = await canvasAt();
  await call('Input.dispatchMouseEvent', {
    type, x: left + x, y: top + y, button: type === 'mouseMoved' ? 'none' : 'left',
    buttons: type === 'mousePressed' ? 1 : 0, clickCount: type === 'mouseMoved' ? 0 : 1,
  });
};
const frames = (n) => evaluate(`new Promise((done) => {
  let left = ${n};
  const next = () => (--left <= 0 ? done(true) : requestAnimationFrame(next));
  requestAnimationFrame(next);
})`);

const taskSeconds = async () =>
  (await call('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;

const commands = {
  ready: async () => {
    for (let waited = 0; waited < kLimit; waited += 50) {
      // The web edition's first flip notes its time (web/library_ttt.js).
      const drawn = await evaluate(`typeof Module !== 'undefined' && !!Module.tttFirstPicture`);
      if (drawn) return frames(5);
      await sleep(50);
    }
    throw new Error('the game never started');
  },
  press: async (x, y) => {
    await mouse('mouseMoved', +x, +y);
    await mouse('mousePressed', +x, +y);
    await mouse('mouseReleased', +x, +y);
    return true;
  },
  move: async (x, y) => { await mouse('mouseMoved', +x, +y); return true; },
  frames: (n) => frames(+n),
  picture: () => evaluate(`(() => {
    const c = document.getElementById('canvas');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 32768)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
    return { w: c.width, h: c.height, rgba: btoa(text) };
  })()`),
  title: () => evaluate('document.title'),
  cursor: () => evaluate(`getComputedStyle(document.getElementById('canvas')).cursor`),
  ended: () => evaluate(`document.body.classList.contains('ended')`),
  sounds: () => evaluate('window.tttSounds'),
  misses: () => evaluate(`(typeof Module !== 'undefined' && Module.tttTextMisses) || []`),
  reload: async () => {
    await call('Page.reload', { ignoreCache: false });
    await sleep(100);
    return commands.ready();
  },
  firstpicture: () => evaluate(`Module.tttFirstPicture || 0`),
  cpu: async (seconds) => {
    const before = await taskSeconds();
    await sleep(1000 * +seconds);
    return ((await taskSeconds()) - before) / +seconds;
  },
  quit: () => finish(0),
};

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const [name, ...args] = line.trim().split(/\s+/);
  try {
    if (!commands[name]) throw new Error(`no command ${name}`);
    reply({ value: await commands[name](...args) });
  } catch (error) {
    reply({ error: String(error.message || error) });
  }
}
await finish(0);
