// bridge: one page of the web edition in a headless browser, used from outside as a player
// would. The web tests start it, write one command a line on its standard input and read one
// JSON line back for each; every browser call has a time limit, and an error is a line
// {"error": "..."}.
//
//   node bridge.mjs SITE_DIR PAGE [ENGINE [VIEW [NETWORK]]]
//     PAGE    index.html or classic/index.html
//     ENGINE  chromium (the default; DevTools protocol) or firefox (WebDriver BiDi)
//     VIEW    WxH[@DPR][+touch][+insets=T,R,B,L][+forced][+nocache][+plainhost], the window in
//             CSS pixels, its device pixel ratio, whether it is a touch screen (a phone or a
//             tablet), the safe-area insets of a notched screen (chromium), forced colours (a
//             high-contrast theme), the browser's HTTP cache off, and a server that sends no
//             validators and no caching rules; the default is 800x600@1
//     NETWORK KBITS/MS, a network of that speed and latency from the first request on
//             (chromium); the default is the loopback as it is
//
// Commands (x and y are the game's own pixels, wherever the page has put and scaled it):
//   ready              waits until the game has drawn its first frames
//   press X Y          a left press and release of the mouse, or a tap on a touch screen
//   move X Y           a motion of the mouse
//   frames N           waits for N frames of the page
//   picture            the canvas as {w, h, rgba} (rgba in base64)
//   shot X Y W H       what the screen shows of that part of the game, as {w, h, rgba}
//   screen FILE        the whole window as the player sees it, written to FILE as PNG
//   layout             where the page has put the game and its words, and what it scrolls
//   status             what the page's status line says while it is shown, else ""
//   title | cursor | ended | sounds | misses | painted | audio
//                      the page title, the canvas's CSS cursor, whether the page says the game
//                      ended, how many sounds WebAudio started, texts not made at build time,
//                      how many frames were painted, the audio context's state
//   audible            "running" where this browser can play sound at all, after a press
//   silence            the audio context suspended
//   errors             the page's uncaught errors since it loaded, one per line ("" for none)
//   tab                the Tab key, then the focused element's id
//   key NAME           that key (Tab, Enter, Space, ArrowLeft…, Escape), then the focused id
//   focused            the focused element's id
//   tree               the buttons, live regions and dialogs a screen reader is given, as
//                      "role: name", each after " | "
//   said | whose       what the live region last said; the turn line beside the game, or ""
//   score              the score the page holds for a screen reader, or "" when it holds none
//   dialog             whether the "Start again" question is open
//   flips              how many frames the game has handed the page (its loop's passes)
//   made               how many text surfaces the page has made
//   fetches            each file the page fetched: "NAME START END" in ms, after " | "
//   awake              whether the page holds the screen on (a wake lock)
//   hide | show        another tab put in front of the game's, or taken away again; the
//                      page's visibility after
//   reload             the page loaded again (a new document), and ready
//   away               to another page of the site, until the service worker is active
//   history DELTA      back (-1) or forward (1): null on the other page, else whether the game's
//                      document is the one that was left
//   offline            once the service worker is active, the server stops; the page is
//                      loaded again, and ready
//   kept               once the service worker is active, the names of its caches
//   replaced NAME      waits until another cache has replaced NAME; its name
//   contains WORD      whether the page's source holds WORD
//   landed             where the game took the last press to be, in its own pixels
//   installable        (chromium) what keeps the page from being installed: [] when nothing
//   served             whether the server answers
//   fetched ENC PATH   PATH from the server, asked with Accept-Encoding ENC, as {status, type,
//                      encoding, sent, size}
//   firstpicture       when the game showed its first picture, in ms from the navigation
//   sent               bytes fetched for the page so far, as the browser counts them
//   wire               bytes the server has sent so far (the bodies), the service worker's too
//   pagebytes          the bodies' bytes of what the page itself fetched
//   playsoffline [N]   whether the page says the game plays offline, within N frames (300)
//   arrived NAME       whether the page's file NAME (index.data, say) has arrived whole
//   cpu S              the share of a core that all the browser's processes used over S seconds
//   together STEP…     the steps within one task of the page, as fast as a player's two
//                      presses within one frame: "Enter" a press of Enter on the focused
//                      element, "X,Y" a click on the game's pixel; then the focused element
//   ring ID            how the element's focus ring stands out from the game beneath it: at
//                      each point of its edge, the largest contrast between the screen with it
//                      focused and without, within 5 CSS pixels of the edge on either side;
//                      {min, median, under3} over the edge, under3 the share below 3:1 (once
//                      the page has had a key or a press: Chromium shows no ring before)
//   spacing            WCAG 1.4.12's text spacing set on the whole page, as a reader's style
//   axe                axe-core's violations of WCAG 2.2 A and AA and its best practices on
//                      what the page shows now, "RULE: ELEMENT, ELEMENT…" each after " | ";
//                      axe-core is the file TTT_AXE names
//   quit
// The site is served by web/serve.py, as scripts/web serves it, on the loopback. The browser is
// found in CHROMIUM or FIREFOX (default: chromium, firefox-esr). Whatever happens, the browser
// and the server end with every process they started, and the profile is removed.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import http from 'node:http';
import { createInterface } from 'node:readline';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const [siteArgument, page, engineName = 'chromium', viewArgument = '800x600@1', network] =
  process.argv.slice(2);
const kLimit = 10000;  // ms, for any one step
const kStart = 60000;  // ms, for a browser to start, many at once on a loaded machine
const here = dirname(fileURLToPath(import.meta.url));

const view = (() => {
  const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?(\+touch)?(?:\+insets=(\d+),(\d+),(\d+),(\d+))?((?:\+(?:forced|nocache|plainhost))*)$/
    .exec(viewArgument);
  if (!m) throw new Error(`bad view ${viewArgument}`);
  const insets = m[5] === undefined ? null
    : { top: +m[5], right: +m[6], bottom: +m[7], left: +m[8] };
  const flags = m[9].split('+');
  return { width: +m[1], height: +m[2], ratio: +(m[3] || 1), touch: !!m[4], insets,
           forced: flags.includes('forced'), nocache: flags.includes('nocache'),
           plainhost: flags.includes('plainhost') };
})();

const reply = (value) => process.stdout.write(JSON.stringify(value) + '\n');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const within = (promise, what, limit = kLimit) => Promise.race([
  promise,
  sleep(limit).then(() => { throw new Error(`${what}: no answer in ${limit} ms`); }),
]);

// ---- Processes: everything started here ends with the bridge ---------------------------------
const started = [];
const profile = mkdtempSync(join(tmpdir(), `ttt-${engineName}-`));
// The pids below `root`, read from /proc.
const descendants = (root) => {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(+name, { parent: +fields[1], ticks: +fields[11] + +fields[12] });
    } catch {}
  }
  const found = [root];
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, { parent }] of parents) {
      if (found.includes(parent) && !found.includes(pid)) {
        found.push(pid);
        grew = true;
      }
    }
  }
  return found.filter((pid) => parents.has(pid)).map((pid) => ({ pid, ...parents.get(pid) }));
};
// A child ends with all it started: each process below it, and its process group (its own), in
// which one that has left its parent stays.
const stop = async (child) => {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise((done) => child.once('exit', done));
  for (const pid of [-child.pid, ...descendants(child.pid).map((p) => p.pid)]) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {}
  }
  await Promise.race([ended, sleep(5000)]);
};
let finishing = false;
const finish = async (status) => {
  if (finishing) return;
  finishing = true;
  for (const child of started.reverse()) await stop(child);
  for (let i = 0; i < 20; i++) {
    try {
      rmSync(profile, { recursive: true, force: true });
      break;
    } catch {
      await sleep(50);
    }
  }
  process.exit(status);
};
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => finish(1));
for (const failure of ['uncaughtException', 'unhandledRejection']) {
  process.on(failure, (error) => {
    reply({ error: String(error?.message || error) });
    finish(1);
  });
}
// The browsers' own temporary files go into the profile too, so that none outlives the bridge,
// even when a browser is killed (Chromium's singleton socket directory).
const scratch = join(profile, 'tmp');
mkdirSync(scratch);
const run = (command, args, env = {}) => {
  const child = spawn(command, args, {
    stdio: ['ignore', 'pipe', 'pipe'], detached: true, env: { ...process.env, ...env },
  });
  started.push(child);
  child.on('error', () => {});
  // Read to their end, so that a child that says much never blocks on a full pipe.
  child.stdout.resume();
  child.stderr.resume();
  return child;
};
// The first match of `pattern` in what `stream` prints.
const printed = (stream, pattern, what, limit = kLimit) => within(new Promise((done) => {
  let text = '';
  stream.on('data', (chunk) => {
    text += chunk;
    const found = text.match(pattern);
    if (found) done(found[1]);
  });
}), what, limit);

// Node.js 18 has no WebSocket of its own: Debian's ws module, found through NODE_PATH.
const Socket = globalThis.WebSocket ?? createRequire(import.meta.url)('ws');
const connect = async (url) => {
  const socket = new Socket(url);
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
  return (method, params = {}, limit = kLimit) => {
    const id = ++lastId;
    return within(new Promise((done) => {
      pending.set(id, done);
      socket.send(JSON.stringify({ id, method, params }));
    }), method, limit);
  };
};

// Counts the sounds WebAudio starts, and keeps the page's uncaught errors, from before the
// page's own scripts run.
const kCountSounds = `window.tttSounds = 0;
  window.tttErrors = [];
  window.addEventListener('error', (e) => window.tttErrors.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => window.tttErrors.push(String(e.reason)));
  for (const kind of [AudioBufferSourceNode, AudioScheduledSourceNode]) {
    const start = kind.prototype.start;
    if (Object.prototype.hasOwnProperty.call(kind.prototype, 'start')) {
      kind.prototype.start = function (...args) {
        window.tttSounds++;
        return start.apply(this, args);
      };
    }
  }`;

// The keys the tests press: as Chromium's protocol and as WebDriver BiDi name them.
const kKeys = {
  Tab: { key: 'Tab', code: 'Tab', vk: 9, bidi: '\uE004' },
  Enter: { key: 'Enter', code: 'Enter', vk: 13, text: '\r', bidi: '\uE007' },
  Space: { key: ' ', code: 'Space', vk: 32, text: ' ', bidi: '\uE00D' },
  ArrowLeft: { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37, bidi: '\uE012' },
  ArrowUp: { key: 'ArrowUp', code: 'ArrowUp', vk: 38, bidi: '\uE013' },
  ArrowRight: { key: 'ArrowRight', code: 'ArrowRight', vk: 39, bidi: '\uE014' },
  ArrowDown: { key: 'ArrowDown', code: 'ArrowDown', vk: 40, bidi: '\uE015' },
  Escape: { key: 'Escape', code: 'Escape', vk: 27, bidi: '\uE00C' },
  Home: { key: 'Home', code: 'Home', vk: 36, bidi: '\uE011' },
  End: { key: 'End', code: 'End', vk: 35, bidi: '\uE010' },
};

// ---- Chromium, through its DevTools protocol ---------------------------------------------------
async function chromium() {
  const browser = run(process.env.CHROMIUM || 'chromium', [
    '--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, `--window-size=${view.width},${view.height}`, 'about:blank',
    // Chromium will not start as root with its sandbox; the tests' users are not root.
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  ], {
    // No D-Bus session bus: none is started for the test's display, to outlive it.
    DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/ttt-no-session-bus', TMPDIR: scratch,
  });
  const endpoint = await printed(browser.stderr, /DevTools listening on (ws:\/\/\S+)/,
    'starting the browser', kStart);
  const port = new URL(endpoint).port;
  const targets = await within(
    fetch(`http://127.0.0.1:${port}/json/list`).then((r) => r.json()), 'listing pages');
  const target = targets.find((t) => t.type === 'page');
  if (!target) throw new Error('the browser has no page');
  const send = await connect(target.webSocketDebuggerUrl);
  const call = async (method, params = {}) => {
    const answer = await send(method, params);
    if (answer.error) throw new Error(`${method}: ${answer.error.message}`);
    return answer.result;
  };
  await call('Page.enable');
  await call('Performance.enable');
  await call('Page.addScriptToEvaluateOnNewDocument', { source: kCountSounds });
  await call('Emulation.setDeviceMetricsOverride', {
    width: view.width, height: view.height, deviceScaleFactor: view.ratio, mobile: view.touch,
  });
  if (view.touch) await call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (view.insets) await call('Emulation.setSafeAreaInsetsOverride', { insets: view.insets });
  if (view.forced) {
    await call('Emulation.setEmulatedMedia', {
      features: [{ name: 'forced-colors', value: 'active' }],
    });
  }
  if (view.nocache) {
    await call('Network.enable');
    await call('Network.setCacheDisabled', { cacheDisabled: true });
  }
  if (network) {
    const [kbits, latency] = network.split('/').map(Number);
    await call('Network.enable');
    await call('Network.emulateNetworkConditions', {
      offline: false, latency, downloadThroughput: kbits * 125, uploadThroughput: kbits * 125,
    });
  }
  const point = (type, x, y) => call('Input.dispatchMouseEvent', {
    type, x, y, button: type === 'mouseMoved' ? 'none' : 'left',
    buttons: type === 'mousePressed' ? 1 : 0, clickCount: type === 'mouseMoved' ? 0 : 1,
  });
  let other = null;  // the tab put in front of the game's, while hidden
  const showOther = async (hidden) => {
    if (hidden && !other) {
      other = (await call('Target.createTarget', { url: 'about:blank' })).targetId;
    } else if (!hidden && other) {
      await call('Target.activateTarget', { targetId: target.id });
      await call('Target.closeTarget', { targetId: other });
      other = null;
    }
  };
  return {
    showOther,
    browser,
    installable: async () => (await call('Page.getInstallabilityErrors')).installabilityErrors
      .map((e) => e.errorId),
    evaluate: async (expression) => {
      const result = await call('Runtime.evaluate', {
        expression: `(async () => JSON.stringify(await (${expression})))()`,
        awaitPromise: true, returnByValue: true,
      });
      if (result.exceptionDetails) {
        throw new Error(result.exceptionDetails.exception?.description ||
                        result.exceptionDetails.text);
      }
      return result.result.value === undefined ? null : JSON.parse(result.result.value);
    },
    navigate: (url) => call('Page.navigate', { url }),
    reload: () => call('Page.reload', { ignoreCache: false }),
    history: async (delta) => {
      const { currentIndex, entries } = await call('Page.getNavigationHistory');
      await call('Page.navigateToHistoryEntry', { entryId: entries[currentIndex + delta].id });
    },
    press: async (x, y) => {
      if (view.touch) {
        await call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        return;
      }
      await point('mouseMoved', x, y);
      await point('mousePressed', x, y);
      await point('mouseReleased', x, y);
    },
    move: (x, y) => point('mouseMoved', x, y),
    key: async (name) => {
      const k = kKeys[name];
      for (const type of ['keyDown', 'keyUp']) {
        await call('Input.dispatchKeyEvent', {
          type, key: k.key, code: k.code, windowsVirtualKeyCode: k.vk,
          ...(type === 'keyDown' && k.text ? { text: k.text } : {}),
        });
      }
    },
    // The accessibility tree as the browser gives it to assistive technology.
  tree: async () => {
      await call('Accessibility.enable');
      const { nodes } = await call('Accessibility.getFullAXTree');
      return nodes.filter((n) => !n.ignored && n.role &&
                         ['button', 'status', 'dialog', 'image'].includes(n.role.value))
        .map((n) => `${n.role.value}: ${n.name ? n.name.value : ''}`);
    },
    shot: async (x, y, width, height) => (await call('Page.captureScreenshot', {
      format: 'png', captureBeyondViewport: false,
      ...(width ? { clip: { x, y, width, height, scale: view.ratio } } : {}),
    })).data,
  };
}

// ---- Firefox, through WebDriver BiDi -----------------------------------------------------------
async function firefox() {
  if (view.insets) throw new Error('Firefox\'s WebDriver BiDi has no way to emulate safe-area insets');
  // A phone's page has touch events; its layout is the window's width already (Firefox for
  // desktops reads no viewport tag, and setViewport does not answer when told to). Nothing is
  // fetched from elsewhere.
  writeFileSync(join(profile, 'user.js'), [
    ['dom.w3c_touch_events.enabled', view.touch ? 1 : 0],
    ['browser.shell.checkDefaultBrowser', false],
    ['browser.startup.homepage_override.mstone', '"ignore"'],
    ['datareporting.policy.dataSubmissionEnabled', false],
    ['toolkit.telemetry.reportingpolicy.firstRun', false],
    ['app.update.disabledForTesting', true],
    ['network.captive-portal-service.enabled', false],
    ['network.connectivity-service.enabled', false],
    ['services.settings.server', '"data:,#no-remote-settings"'],
    ['browser.safebrowsing.malware.enabled', false],
    ['browser.safebrowsing.phishing.enabled', false],
    ['extensions.update.enabled', false],
    // Sound goes to Firefox's own stand-in for a sound card: without one, the audio context
    // never leaves its suspended state, as no player's would.
    ['media.cubeb.force_mock_context', true],
    // A high-contrast theme: the page's colours replaced by the system's, always.
    ...(view.forced ? [['browser.display.document_color_use', 2]] : []),
    ...(view.nocache ? [['browser.cache.disk.enable', false], ['browser.cache.memory.enable', false]]
      : []),
  ].map(([name, value]) => `user_pref("${name}", ${value});\n`).join(''));
  if (network) throw new Error('a slow network is for chromium');
  const browser = run(process.env.FIREFOX || 'firefox-esr', [
    '--headless', '--no-remote', '--profile', profile, '--remote-debugging-port', '0',
    'about:blank',
  ], { MOZ_CRASHREPORTER_DISABLE: '1', TMPDIR: scratch });
  const endpoint = await printed(browser.stderr, /WebDriver BiDi listening on (ws:\/\/\S+)/,
    'starting the browser', kStart);
  const send = await connect(`${endpoint}/session`);
  const call = async (method, params = {}, limit = kLimit) => {
    const answer = await send(method, params, limit);
    if (answer.type === 'error') throw new Error(`${method}: ${answer.error}: ${answer.message}`);
    return answer.result;
  };
  // Opening the session is part of the start: under load Firefox took over 10 s for it.
  await call('session.new', { capabilities: {} }, kStart);
  const { contexts } = await call('browsingContext.getTree', {});
  const context = contexts[0].context;
  await call('script.addPreloadScript', { functionDeclaration: `() => { ${kCountSounds} }` });
  await call('browsingContext.setViewport', {
    context, viewport: { width: view.width, height: view.height },
    devicePixelRatio: view.ratio,
  });
  const act = (type, parameters, actions) => call('input.performActions', {
    context, actions: [{ type, id: type === 'key' ? 'keys' : 'pointer', parameters, actions }],
  });
  const kind = { pointerType: view.touch ? 'touch' : 'mouse' };
  let other = null;  // the tab put in front of the game's, while hidden
  const showOther = async (hidden) => {
    if (hidden && !other) {
      other = (await call('browsingContext.create', { type: 'tab' })).context;
    } else if (!hidden && other) {
      await call('browsingContext.activate', { context });
      await call('browsingContext.close', { context: other });
      other = null;
    }
  };
  return {
    showOther,
    browser,
    installable: () => { throw new Error('installability is told by chromium'); },
    evaluate: async (expression) => {
      const result = await call('script.evaluate', {
        expression: `(async () => JSON.stringify(await (${expression})))()`,
        target: { context }, awaitPromise: true,
      });
      if (result.type === 'exception') throw new Error(result.exceptionDetails.text);
      return result.result.value === undefined ? null : JSON.parse(result.result.value);
    },
    // Not waited for: the readiness checks below wait for the game itself.
    navigate: (url) => call('browsingContext.navigate', { context, url, wait: 'none' }),
    reload: () => call('browsingContext.reload', { context, wait: 'none' }),
    history: (delta) => call('browsingContext.traverseHistory', { context, delta }),
    press: (x, y) => act('pointer', kind, [
      { type: 'pointerMove', x, y },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
    ]),
    move: (x, y) => act('pointer', { pointerType: 'mouse' },
      [{ type: 'pointerMove', x, y }]),
    key: (name) => act('key', undefined, [
      { type: 'keyDown', value: kKeys[name].bidi }, { type: 'keyUp', value: kKeys[name].bidi },
    ]),
    shot: async (x, y, width, height) => (await call('browsingContext.captureScreenshot', {
      context, ...(width ? { clip: { type: 'box', x, y, width, height } } : {}),
    })).data,
  };
}

// ---- The page ----------------------------------------------------------------------------------
let server, site, page_;
const serve = async () => {
  server = run('python3', [join(here, '../../web/serve.py'), resolve(siteArgument)],
    { TTT_SERVE_COUNT: join(scratch, 'served-bytes'), TTT_SERVE_PLAIN: view.plainhost ? '1' : '' });
  site = await printed(server.stdout, /serving (http:\/\/\S+)/, 'starting the server');
};
try {
  await serve();
  page_ = await (engineName === 'firefox' ? firefox() : chromium());
  await page_.navigate(site + page);
} catch (error) {
  reply({ error: String(error.message || error) });
  await finish(1);
}
const { evaluate } = page_;

// The game's pixel (x, y) in CSS pixels of the window: its top left corner as the page has
// placed and scaled it, and the point a press aims at. A real pointer stands on whole CSS pixels
// (Firefox rounds to them), so the aim is the first whole one within the game's pixel where
// there is one, else that pixel's middle.
const geometry = () => evaluate(`(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return [r.left, r.top, r.width / c.width, r.height / c.height];
})()`);
const corner = async (x, y) => {
  const [left, top, scaleX, scaleY] = await geometry();
  return [left + x * scaleX, top + y * scaleY];
};
const at = async (x, y) => {
  const [left, top, scaleX, scaleY] = await geometry();
  const aim = (origin, v, scale) => {
    const whole = Math.ceil(origin + v * scale - 1e-9);
    return whole < origin + (v + 1) * scale - 1e-6 ? whole : origin + (v + 0.5) * scale;
  };
  return [aim(left, x, scaleX), aim(top, y, scaleY)];
};
const frames = (n) => evaluate(`new Promise((done) => {
  let left = ${n};
  const next = () => (--left <= 0 ? done(true) : requestAnimationFrame(next));
  requestAnimationFrame(next);
})`);
// Waits for a document other than `left` (a mark the bridge gave the one it left), whose game
// has shown its first picture.
let documents = 0;
const markDocument = async () => {
  const mark = ++documents;
  await evaluate(`window.tttDocument = ${mark}`);
  return mark;
};
const ready = async (left = -1) => {
  for (let waited = 0; waited < 2 * kLimit; waited += 50) {
    const drawn = await evaluate(`window.tttDocument !== ${left} && document.readyState !==
      'loading' && typeof Module !== 'undefined' && !!Module.tttFirstPicture`).catch(() => false);
    if (drawn) return frames(5);
    await sleep(50);
  }
  throw new Error('the game never started');
};
// Waits until the site's service worker is active (on any page of the site): its download of
// the site is then done.
const serving = () => within(evaluate('navigator.serviceWorker.ready.then(() => true)'),
  'waiting for the service worker');
const cpuTicks = () => descendants(page_.browser.pid).reduce((sum, p) => sum + p.ticks, 0);
const picture = (expression) => evaluate(`(async () => {
  const c = await (${expression});
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 32768)
    text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
  return { w: c.width, h: c.height, rgba: btoa(text) };
})()`);

const commands = {
  ready: () => ready(),
  press: async (x, y) => { await page_.press(...await at(+x, +y)); return true; },
  move: async (x, y) => { await page_.move(...await at(+x, +y)); return true; },
  frames: (n) => frames(+n),
  picture: () => picture(`document.getElementById('canvas')`),
  // The screenshot, decoded by the page itself onto a canvas of its own.
  shot: async (x, y, w, h) => {
    const [left, top] = await corner(+x, +y);
    const [right, bottom] = await corner(+x + +w, +y + +h);
    const png = await page_.shot(left, top, right - left, bottom - top);
    return picture(`createImageBitmap(await (await fetch('data:image/png;base64,${png}')).blob())
      .then((b) => { const c = document.createElement('canvas'); c.width = b.width;
        c.height = b.height; c.getContext('2d').drawImage(b, 0, 0); return c; })`);
  },
  // The whole window as the player sees it, as a PNG file.
  screen: async (file) => {
    writeFileSync(file, Buffer.from(await page_.shot(), 'base64'));
    return true;
  },
  layout: () => evaluate(`(() => {
    const box = (e) => { const r = e.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height,
               shown: getComputedStyle(e).display !== 'none' }; };
    const root = document.documentElement;
    return { width: root.clientWidth, height: root.clientHeight,
      scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
      ratio: devicePixelRatio,
      canvas: box(document.getElementById('canvas')),
      rendering: getComputedStyle(document.getElementById('canvas')).imageRendering,
      words: ['status', 'turn', 'ended', 'whose', 'note', 'offline', 'again']
        .map((id) => box(document.getElementById(id))),
      clipped: ['turn', 'ended', 'whose', 'note', 'offline', 'again', 'band']
        .map((id) => document.getElementById(id)).filter((e) => getComputedStyle(e).display !== 'none'
          && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
        .map((e) => e.id),
      band: box(document.getElementById('band')), side: box(document.getElementById('side')),
      safe: (() => { const e = document.createElement('div');
        e.style.cssText = 'position: fixed; visibility: hidden; padding: env(safe-area-inset-top, 0px) ' +
          'env(safe-area-inset-right, 0px) env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
        document.body.appendChild(e); const c = getComputedStyle(e);
        const safe = { top: parseFloat(c.paddingTop), right: parseFloat(c.paddingRight),
                       bottom: parseFloat(c.paddingBottom), left: parseFloat(c.paddingLeft) };
        e.remove(); return safe; })() };
  })()`),
  title: () => evaluate('document.title'),
  // What the page's status line says while it is shown, else "".
  status: () => evaluate(`(() => { const e = document.getElementById('status');
    return !e || getComputedStyle(e).display === 'none' ? '' : e.textContent; })()`),
  cursor: () => evaluate(`getComputedStyle(document.getElementById('canvas')).cursor`),
  ended: () => evaluate(`document.body.classList.contains('ended')`),
  errors: () => evaluate(`window.tttErrors.join('\\n')`),
  sounds: () => evaluate('window.tttSounds'),
  misses: () => evaluate(`(typeof Module !== 'undefined' && Module.tttTextMisses) || []`),
  painted: () => evaluate(`Module.tttPainted || 0`),
  audio: () => evaluate(`typeof SDL !== 'undefined' && SDL.audioContext ?
    SDL.audioContext.state : 'none'`),
  // Whether this browser can play sound here at all: a new audio context, made after the
  // player's first press, running within 2 s ("running"). Headless Firefox on a machine with no
  // sound server may not.
  audible: () => evaluate(`(async () => {
    const c = new AudioContext();
    await Promise.race([c.resume(), new Promise((done) => setTimeout(done, 2000))]);
    const state = c.state;
    await c.close();
    return state;
  })()`),
  // The audio context suspended, as a browser may leave it after a press it did not count as
  // the player's (Firefox, a touch start).
  silence: () => evaluate('SDL.audioContext.suspend().then(() => SDL.audioContext.state)'),
  tab: () => commands.key('Tab'),
  key: async (name) => {
    if (!kKeys[name]) throw new Error(`no key ${name}`);
    await page_.key(name);
    return commands.focused();
  },
  // Chromium's accessibility tree. Firefox's protocol (WebDriver BiDi) has none: there, what
  // the page exposes, read from the roles and names the tree is made of.
  focused: () => evaluate('document.activeElement ? document.activeElement.id : ""'),
  // Whether the page says that the game plays offline (after N frames at most).
  playsoffline: async (n = 300) => {
    for (let i = 0; i < +n; i += 5) {
      if (await evaluate(`document.body.classList.contains('offline')`)) return true;
      await frames(5);
    }
    return false;
  },
  tree: async () => (page_.tree ? await page_.tree() : await evaluate(`[...document.querySelectorAll(
      'button, [role=status], [aria-live], dialog, canvas[aria-label]')]
    .filter((e) => !e.closest('[hidden]') && !e.closest('dialog:not([open])') &&
                   getComputedStyle(e).display !== 'none')
    .map((e) => (e.matches('button') ? 'button' : e.matches('dialog') ? 'dialog' :
                 e.matches('canvas') ? 'image' : 'status') + ': ' +
                (e.matches('button, canvas') ? (e.getAttribute('aria-label') ||
                 e.textContent.trim()) : ''))`)).join(' | '),
  said: () => evaluate(`document.getElementById('say').textContent.replace(/\\u00a0$/, '')`),
  whose: () => evaluate(`(() => { const e = document.getElementById('whose');
    return getComputedStyle(e).display === 'none' ? '' : e.textContent; })()`),
  score: () => evaluate(`(() => { const e = document.getElementById('score');
    return e.hidden ? '' : e.textContent; })()`),
  dialog: () => evaluate(`document.getElementById('confirm').open`),
  flips: () => evaluate('Module.tttFlips || 0'),
  made: () => evaluate('Module.tttTextsMade || 0'),
  fetches: () => evaluate(`performance.getEntriesByType('resource')
    .map((e) => new URL(e.name).pathname.split('/').pop() + ' ' + Math.round(e.startTime) +
                ' ' + Math.round(e.responseEnd)).join(' | ')`),
  awake: () => evaluate('Access.held()'),
  // The page hidden (another tab in front) or shown again (its own tab in front): its
  // visibility state after.
  hide: () => page_.showOther(true).then(() => evaluate('document.visibilityState')),
  show: () => page_.showOther(false).then(() => evaluate('document.visibilityState')),
  reload: async () => {
    const left = await markDocument();
    await page_.reload();
    return ready(left);
  },
  // To another page of the same site (one the site does not have: the server's answer), and
  // there until the service worker the game's page registered is active: whether it got there
  // before the page was left or while the page waits in the back/forward cache, coming back
  // must find the page kept.
  away: async () => {
    await markDocument();
    await page_.navigate(site + 'away.html');
    for (let waited = 0; waited < kLimit; waited += 50) {
      const there = await evaluate(`location.pathname.endsWith('/away.html') &&
        document.readyState === 'complete'`).catch(() => false);
      if (there) {
        await serving();
        return true;
      }
      await sleep(50);
    }
    throw new Error('the page was not left');
  },
  // DELTA steps through the history: null on the other page, else whether the game's document
  // is the very one that was left (kept in the back/forward cache) rather than a new one.
  history: async (delta) => {
    const left = documents;
    const from = await evaluate('location.href');
    await page_.history(+delta);
    for (let waited = 0; waited < kLimit; waited += 50) {
      // Only once the step has been taken: the page it started from may answer first.
      const state = await evaluate(`location.href === ${JSON.stringify(from)} ? 'waiting' :
        location.pathname.endsWith('/away.html') ? 'away' :
        document.readyState === 'complete' && typeof Module !== 'undefined' &&
        !!Module.tttFirstPicture ? window.tttDocument === ${left} : 'waiting'`)
        .catch(() => 'waiting');
      if (state === 'away') return null;
      if (state !== 'waiting') {
        await frames(5);
        return state;
      }
      await sleep(50);
    }
    throw new Error('the history step never settled');
  },
  // Once the service worker is active, its download of the site done: the names of the caches
  // it keeps.
  kept: async () => {
    await serving();
    return evaluate('caches.keys()');
  },
  // Waits until the cache NAME is gone and one other stands in its place; its name.
  replaced: async (name) => {
    for (let waited = 0; waited < 2 * kLimit; waited += 100) {
      const names = await evaluate('caches.keys()');
      if (names.length === 1 && names[0] !== name) return names[0];
      await sleep(100);
    }
    throw new Error(`the cache ${name} was never replaced`);
  },
  offline: async () => {
    await commands.kept();
    await stop(server);
    return commands.reload();
  },
  // Whether the page's own source holds WORD.
  contains: (word) => evaluate(`document.documentElement.outerHTML.includes(${JSON.stringify(word)})`),
  // Where the game took the last press to be, in its own pixels.
  landed: () => evaluate('[Browser.mouseX, Browser.mouseY]'),
  // (chromium) what keeps the page from being installed, as the browser tells it.
  installable: () => page_.installable(),
  served: () => new Promise((done) => {
    http.get(site, (r) => { r.resume(); done(true); }).on('error', () => done(false));
  }),
  // PATH as the server answers it, asked with Accept-Encoding ENCODING: the status, the type,
  // the encoding, the bytes sent, and their size once unpacked.
  fetched: (encoding, path) => new Promise((done, fail) => {
    const { hostname, port } = new URL(site);
    http.get({ hostname, port, path, headers: { 'Accept-Encoding': encoding } }, (r) => {
      const chunks = [];
      r.on('data', (chunk) => chunks.push(chunk));
      r.on('end', () => {
        const body = Buffer.concat(chunks);
        const encoded = r.headers['content-encoding'] || null;
        done({ status: r.statusCode, type: r.headers['content-type'] || null,
               encoding: encoded, sent: body.length,
               size: (encoded === 'gzip' ? gunzipSync(body) : body).length });
      });
    }).on('error', fail);
  }),
  firstpicture: () => evaluate(`Module.tttFirstPicture || 0`),
  arrived: (name) => evaluate(`performance.getEntriesByType('resource')
    .some((entry) => entry.responseEnd > 0 && entry.name.endsWith('/' + ${JSON.stringify(name)}))`),
  // The bytes the server has sent so far, bodies only: the page's and its service worker's.
  wire: () => {
    try {
      return +readFileSync(join(scratch, 'served-bytes'), 'utf8');
    } catch {
      return 0;
    }
  },
  // The bodies of everything the page itself fetched, as the browser counts them.
  pagebytes: () => evaluate(`performance.getEntriesByType('navigation')
    .concat(performance.getEntriesByType('resource'))
    .reduce((sum, entry) => sum + (entry.encodedBodySize || 0), 0)`),
  sent: () => evaluate(`performance.getEntriesByType('navigation')
    .concat(performance.getEntriesByType('resource'))
    .reduce((sum, entry) => sum + (entry.transferSize || 0), 0)`),
  cpu: async (seconds) => {
    const before = cpuTicks();
    await sleep(1000 * +seconds);
    return (cpuTicks() - before) / 100 / +seconds;
  },
  together: async (...steps) => {
    const [left, top, scaleX, scaleY] = await geometry();
    return evaluate(`(() => {
      for (const step of ${JSON.stringify(steps)}) {
        if (step === 'Enter') {
          const e = document.activeElement;
          for (const type of ['keydown', 'keyup'])
            e.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', code: 'Enter', bubbles: true,
                                                      cancelable: true }));
          continue;
        }
        const [x, y] = step.split(',').map(Number);
        const at = { clientX: ${left} + (x + 0.5) * ${scaleX}, clientY: ${top} + (y + 0.5) * ${scaleY},
                     bubbles: true, cancelable: true, view: window, button: 0 };
        const c = document.getElementById('canvas');
        c.dispatchEvent(new MouseEvent('mousemove', at));
        c.dispatchEvent(new MouseEvent('mousedown', { ...at, buttons: 1 }));
        c.dispatchEvent(new MouseEvent('mouseup', at));
      }
      return document.activeElement ? document.activeElement.id : '';
    })()`);
  },
  ring: async (id) => {
    const box = await evaluate(`(() => { const r = document.getElementById(${JSON.stringify(id)})
      .getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()`);
    const kReach = 5;  // CSS pixels: the ring's 4, and one for rounding
    const [x0, y0] = [Math.floor(box[0]) - kReach, Math.floor(box[1]) - kReach];
    const [x1, y1] = [Math.ceil(box[2]) + kReach, Math.ceil(box[3]) + kReach];
    const grab = async () => {
      const png = await page_.shot(x0, y0, x1 - x0, y1 - y0);
      const p = await picture(`createImageBitmap(await (await fetch('data:image/png;base64,${png}'))
        .blob()).then((b) => { const c = document.createElement('canvas'); c.width = b.width;
        c.height = b.height; c.getContext('2d').drawImage(b, 0, 0); return c; })`);
      return { w: p.w, h: p.h, rgba: Buffer.from(p.rgba, 'base64') };
    };
    await evaluate(`(document.activeElement && document.activeElement.blur(), true)`);
    await frames(2);
    const plain = await grab();
    await evaluate(`(document.getElementById(${JSON.stringify(id)}).focus(), true)`);
    await frames(2);
    const focused = await grab();
    const { w, h } = plain;
    const lum = (b, i) => [0, 1, 2].map((k) => {
      const c = b[i + k] / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, c, k) => sum + c * [0.2126, 0.7152, 0.0722][k], 0);
    const contrast = (i) => {
      const a = lum(plain.rgba, i), b = lum(focused.rgba, i);
      return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    };
    // The element's edge in the shot's pixels, and how far the ring may reach on either side.
    const ratio = w / (x1 - x0);
    const reach = Math.ceil(kReach * ratio);
    const [left, top] = [Math.round((box[0] - x0) * ratio), Math.round((box[1] - y0) * ratio)];
    const [right, bottom] = [Math.round((box[2] - x0) * ratio) - 1,
                             Math.round((box[3] - y0) * ratio) - 1];
    const across = [...Array(2 * reach + 1).keys()].map((d) => d - reach);
    const best = (points) => Math.max(...points.filter(([px, py]) => px >= 0 && py >= 0 && px < w
      && py < h).map(([px, py]) => contrast(4 * (py * w + px))));
    const edge = [];
    for (let px = left + reach; px <= right - reach; px++) {
      edge.push(best(across.map((d) => [px, top + d])));
      edge.push(best(across.map((d) => [px, bottom + d])));
    }
    for (let py = top + reach; py <= bottom - reach; py++) {
      edge.push(best(across.map((d) => [left + d, py])));
      edge.push(best(across.map((d) => [right + d, py])));
    }
    edge.sort((a, b) => a - b);
    const round = (v) => Math.round(100 * v) / 100;
    return { min: round(edge[0]), median: round(edge[edge.length >> 1]),
             under3: round(edge.filter((c) => c < 3).length / edge.length) };
  },
  spacing: async () => {
    await evaluate(`(() => { const s = document.createElement('style');
      s.textContent = '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; ' +
        'word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }';
      document.head.appendChild(s); return true; })()`);
    return frames(5);
  },
  axe: async () => {
    if (!process.env.TTT_AXE) throw new Error('TTT_AXE names no axe-core');
    if (!await evaluate('!!window.axe')) {
      const source = readFileSync(process.env.TTT_AXE, 'utf8');
      await evaluate(`(0, eval)(${JSON.stringify(source)}), true`);
    }
    return evaluate(`axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa',
        'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] }, resultTypes: ['violations'] })
      .then((r) => r.violations.map((v) => v.id + ': ' +
        v.nodes.map((n) => n.target.join(' ')).join(', ')).join(' | '))`);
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
