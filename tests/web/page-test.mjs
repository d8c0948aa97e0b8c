// The browser build in headless Chromium: the page opens on the home screen (its
// screenshot has the home screen's buttons where they belong), a finger's tap on
// Play starts the stored level and the sound, a hidden tab holds the game still, and after a
// reload the level stored through the page address is still the one a mouse click
// on Play starts (the data folder lasted on IndexedDB), and a death vibrates.
// As an app: its manifest is valid and installable with both icons, a service
// worker serves the page after the first visit, the page keeps its storage, keeps
// the screen awake while a level runs, and lays the HUD in the safe area; with the
// network cut and the server gone a reload still plays; a new build served takes
// over at the next start with the stored level kept, and a build the server hands
// out half-updated is never installed. The server's HTTPS option serves the page.
// On a phone's viewport at three device pixels to a CSS pixel the canvas draws a
// whole fraction of the screen's pixels (one per CSS pixel), not a stretched share.
//   node tests/web/page-test.mjs PAGE_DIR OUT_DIR
// OUT_DIR receives the screenshots and the page's log. Ends with "N passed, N failed".
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import https from 'node:https';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, readPng } from './browser.mjs';
import { startServer } from '../../scripts/web-serve.mjs';
import { describeBuild, stampWorker } from '../../cmake/web/stamp-worker.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: page-test.mjs PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const workerTemplate = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../src/app/web/sw.js.in');
// The page is served from a copy, which the update steps rebuild as a new build would.
const served = path.join(outDir, 'served');
fs.rmSync(served, { recursive: true, force: true });
fs.cpSync(pageDir, served, { recursive: true });
const firstBuild = describeBuild(served).version;

// The viewport is the window program's 540 x 960, so the home screen's layout is the
// one its screenshots show: Play's centre at (270, 660) from the top-left.
const width = 540, height = 960;
const play = { x: 270, y: 660 };
const storedLevel = 7;

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'not ok'} - ${name}${ok || !detail ? '' : ': ' + detail}`);
}

// Colour tests loose enough for software rendering, tight enough that the sky, the
// road or a black canvas cannot pass for a button.
const isGreen = ([r, g, b]) => g > 150 && g > r + 80 && g > b + 60;
const isOrange = ([r, g, b]) => r > 200 && g > 80 && g < 180 && b < 80;
const isBlue = ([r, g, b]) => b > 180 && b > r + 100 && b > g + 40;
const rgb = (c) => `rgb(${c.join(', ')})`;

function saveShot(name, png) {
  fs.writeFileSync(path.join(outDir, name), png);
  return readPng(png);
}

// Share of sampled pixels that differ clearly between two screenshots.
function changedShare(a, b) {
  let changed = 0, total = 0;
  for (let y = 5; y < a.height; y += 10)
    for (let x = 5; x < a.width; x += 10, total++) {
      const p = a.at(x, y), q = b.at(x, y);
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 60) changed++;
    }
  return changed / total;
}

// The level number of the first level_start event logged at or after `from`.
async function levelStarted(page, from) {
  const { line } = await page.waitForLog(/^event: .*"name":"level_start"/, { from, timeoutMs: 60000 });
  const params = JSON.parse(line.slice('event: '.length)).params;
  return params.level_number.int;
}

// The server, stopped and started again on the same port (the same origin: the
// same service worker and IndexedDB).
let server = await startServer(served);
const port = server.address().port;
const base = `http://127.0.0.1:${port}/`;
const stopServer = () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); });

// GET from the server: status and body.
async function get(url) {
  const r = await fetch(url);
  return { status: r.status, type: r.headers.get('content-type'), body: Buffer.from(await r.arrayBuffer()) };
}
const pngSize = (b) => (b.length > 24 && b.readUInt32BE(0) === 0x89504e47 ? [b.readUInt32BE(16), b.readUInt32BE(20)] : null);
const started = Date.now();
const stepTimes = [];
const timeStep = (name) => stepTimes.push(`${name} ${((Date.now() - started) / 1000).toFixed(1)} s`);

let browser = null, page = null;
try {
  browser = await Browser.launch({ width, height });
  // As a player who installed the game would: its storage kept, its screen kept awake.
  await browser.send('Browser.grantPermissions', { origin: base.slice(0, -1), permissions: ['durableStorage', 'wakeLockScreen'] });
  page = await browser.newPage({ width, height });

  // 1. The home screen, with a level stored through the page address.
  await page.navigate(`${base}?seed=5&level=${storedLevel}`);
  const first = await page.waitForLog(/^page: first frame (\d+) ms after navigation/, { timeoutMs: 90000 });
  console.log('# ' + first.line);
  await page.waitForLog(/^page: storage synced/, { timeoutMs: 30000 });
  check('the first visit starts from the network', page.logs.includes('page: started from the network'));
  const kept = await page.waitForLog(/^page: the game is kept for offline play/, { timeoutMs: 60000 }).catch((e) => e.message);
  check('the service worker keeps the game for offline play', typeof kept === 'object', String(kept));
  const persisted = await page.waitForLog(/^page: persistent storage: /, { timeoutMs: 10000 }).catch((e) => ({ line: e.message }));
  check('the page asks to keep its storage and logs the answer', /^page: persistent storage: granted/.test(persisted.line), persisted.line);
  await page.frames(30);
  const home = saveShot('home.png', await page.screenshot());
  check('the screenshot is the viewport', home.width === width && home.height === height, `${home.width} x ${home.height}`);
  check('Play is a green button', isGreen(home.at(200, 640)) && isGreen(home.at(400, 690)),
        rgb(home.at(200, 640)) + ', ' + rgb(home.at(400, 690)));
  check('Hands is an orange button below it on the left', isOrange(home.at(110, 760)), rgb(home.at(110, 760)));
  check('Settings is a blue button below it on the right', isBlue(home.at(440, 760)), rgb(home.at(440, 760)));
  const blank = { width, height, at: () => home.at(0, 0) };
  check('the scene is drawn, not a blank canvas', changedShare(home, blank) > 0.5);
  // Software WebGL (SwiftShader here) draws at most 400 pixels across: a 540 wide
  // viewport draws half its pixels, each covering two by two; the taps below still land.
  const backing = () => page.evaluate(`(() => { const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight]; })()`);
  const canvas = await backing();
  const software = page.logs.some((l) => /^page: WebGL on .*: software, the canvas draws at most 400 pixels across/.test(l));
  check('software WebGL on a 540 wide viewport draws half its pixels',
        software && canvas[0] === width / 2 && canvas[1] === height / 2 && canvas[2] === width && canvas[3] === height,
        `backing ${canvas[0]} x ${canvas[1]} for ${canvas[2]} x ${canvas[3]} CSS pixels; software logged: ${software}`);

  // The manifest as Chromium reads it: no errors, installable, both icons served at
  // their sizes, and addresses relative to the page's folder.
  const manifest = await page.send('Page.getAppManifest', {});
  const parsed = (() => { try { return JSON.parse(manifest.data); } catch { return null; } })();
  check('the page links a manifest that Chromium reads without errors',
        /\/manifest\.webmanifest$/.test(manifest.url || '') && manifest.errors.length === 0 && parsed,
        `${manifest.url}: ${JSON.stringify(manifest.errors)}`);
  if (parsed) {
    check('the manifest asks for portrait full screen from the page\'s own folder',
          parsed.display === 'fullscreen' && parsed.orientation === 'portrait' && parsed.start_url === './' &&
          parsed.scope === './' && /^#[0-9a-f]{6}$/.test(parsed.theme_color) && /^#[0-9a-f]{6}$/.test(parsed.background_color),
          JSON.stringify(parsed));
    const icons = [];
    for (const icon of parsed.icons || []) {
      const r = await get(new URL(icon.src, manifest.url).href);
      const size = pngSize(r.body);
      icons.push({ ...icon, ok: r.status === 200 && r.type === 'image/png' && size && icon.sizes === `${size[0]}x${size[1]}` });
    }
    const has = (sizes, purpose) => icons.some((i) => i.ok && i.sizes === sizes && (i.purpose || 'any').split(' ').includes(purpose));
    check('icons of 192 and 512 pixels and a maskable one are served at their sizes',
          has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable') && icons.every((i) => i.ok),
          JSON.stringify(icons));
  }
  const installability = await page.send('Page.getInstallabilityErrors', {});
  check('Chromium finds the page installable as an app', installability.installabilityErrors.length === 0,
        JSON.stringify(installability.installabilityErrors));
  timeStep('manifest');

  const soundState = () => page.evaluate(
    `Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx.state).join(',')`);
  const soundBefore = await soundState();

  // 2. A tap on Play starts the stored level. From here the game's clock runs with
  // the wall clock: the waits are in milliseconds, so a slow machine sees as much of
  // the level as a fast one (the character is shot down about five seconds in).
  const beforeTap = page.logs.length;
  await page.tap(play.x, play.y);
  const level = await levelStarted(page, beforeTap).catch((e) => e.message);
  check('a tap on Play logs the start of the stored level', level === storedLevel, String(level));
  await page.sleep(700);
  // As on a phone, the sound waits for the first gesture (its device not yet open, or
  // its context suspended), and that tap starts it.
  const soundAfter = await soundState();
  const soundOn = page.logs.some((l) => l === 'page: sound on');
  check('the sound waits for the first tap and starts with it',
        (soundBefore === '' || soundBefore === 'suspended') && soundAfter === 'running' && soundOn,
        `before the tap: ${soundBefore || 'no context'}, after: ${soundAfter || 'no context'}, "page: sound on" logged: ${soundOn}`);
  const inPlay = saveShot('in-play.png', await page.screenshot());
  const share = changedShare(home, inPlay);
  check('the level in play looks different from the home screen', share > 0.1, `${(share * 100).toFixed(1)}% of pixels changed`);
  // The first finger's tap asks for full screen in portrait; each answer is logged
  // and the level above started either way.
  const fullScreen = page.logs.find((l) => /^page: full screen/.test(l));
  const portrait = page.logs.find((l) => /^page: portrait (locked|lock)/.test(l));
  console.log(`# ${fullScreen}; ${portrait}`);
  check('the first tap asks for full screen and a portrait lock', fullScreen && portrait, `${fullScreen}; ${portrait}`);
  const awake = await page.waitForLog(/^page: (the screen stays awake|wake lock)/, { from: beforeTap, timeoutMs: 10000 })
    .catch((e) => ({ line: e.message }));
  check('a level in play keeps the screen awake', awake.line === 'page: the screen stays awake while the level is played', awake.line);
  check('the Play button has gone', !isGreen(inPlay.at(200, 640)) || !isGreen(inPlay.at(400, 690)), rgb(inPlay.at(200, 640)));

  // 3. A hidden tab pauses the game: two pictures apart in time are the same, and it
  // moves again once the tab shows. (The page is told it is hidden as a browser tells it.)
  const setHidden = (hidden) => page.evaluate(`(() => {
    for (const [k, v] of [['hidden', ${hidden}], ['visibilityState', '${hidden ? 'hidden' : 'visible'}']])
      Object.defineProperty(document, k, { value: v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const beforeHide = page.logs.length;
  await setHidden(true);
  await page.waitForLog(/paused/, { from: beforeHide, timeoutMs: 10000 });
  await page.sleep(200);
  const held1 = saveShot('hidden-1.png', await page.screenshot());
  await page.sleep(700);
  const held2 = saveShot('hidden-2.png', await page.screenshot());
  // Nearly still: a thrown barrel spins by a fixed turn each drawn frame, clock or not.
  const heldShare = changedShare(held1, held2);
  check('a hidden tab holds the game still', heldShare < 0.01, `${(heldShare * 100).toFixed(1)}% of pixels changed`);
  const beforeShow = page.logs.length;
  await setHidden(false);
  await page.waitForLog(/resumed/, { from: beforeShow, timeoutMs: 10000 });
  await page.sleep(500);
  const moving = saveShot('shown.png', await page.screenshot());
  const movedShare = changedShare(held2, moving);
  check('the game moves on once the tab shows again', movedShare > 0.05 && movedShare > 5 * heldShare,
        `${(movedShare * 100).toFixed(1)}% of pixels changed`);

  // 4. A reload, without the level in the address: the stored level is still there.
  // The browser's vibrator is replaced by one that keeps a list, for step 5.
  await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: 'window.vibrations = []; navigator.vibrate = (p) => { window.vibrations.push(p); return true; };',
  });
  await page.navigate(`${base}?seed=5`);
  await page.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
  await page.frames(30);
  timeStep('first visit');
  const controlled = await page.evaluate('!!navigator.serviceWorker.controller');
  const fromCopy = await page.waitForLog(/^page: started from the offline copy of build /, { timeoutMs: 10000 })
    .catch((e) => ({ line: e.message }));
  check('after a reload the service worker serves the page, from this build',
        controlled && fromCopy.line === 'page: started from the offline copy of build ' + firstBuild, `controlled: ${controlled}; ${fromCopy.line}`);
  const reloaded = saveShot('reloaded.png', await page.screenshot());
  check('the reloaded page opens on the home screen', isGreen(reloaded.at(200, 640)), rgb(reloaded.at(200, 640)));
  // This time a mouse click, the desktop browser's pointer.
  const afterReload = page.logs.length;
  await page.click(play.x, play.y);
  const again = await levelStarted(page, afterReload).catch((e) => e.message);
  check('after a reload a click on Play starts the stored level', again === storedLevel, String(again));

  // 5. Left alone, the character is shot down about five seconds in: the phone vibrates.
  await page.waitForLog(/^stage: \{"from":"Play","to":"Wait"\}/, { from: afterReload, timeoutMs: 60000 });
  await page.sleep(200);
  const vibrations = await page.evaluate('JSON.stringify(window.vibrations)');
  check('a death vibrates the phone through the Vibration API', vibrations === '[300]', vibrations);
  const sleep = await page.waitForLog(/^page: the screen may sleep again/, { from: afterReload, timeoutMs: 10000 })
    .catch((e) => ({ line: e.message }));
  check('the screen may sleep again once the level stops', sleep.line === 'page: the screen may sleep again', sleep.line);

  // 6. The first frame the page draws (the game stops after it and the canvas keeps it)
  // is laid out for the canvas it is drawn on: the WebGL context comes with that frame
  // and may change the canvas's size, and Play stands where it does once settled.
  await page.navigate(`${base}?seed=5&frames=1`);
  await page.waitForLog(/^page: the game stopped/, { timeoutMs: 90000 });
  await page.sleep(200);
  const firstShot = saveShot('first-frame.png', await page.screenshot());
  check('the first frame drawn shows Play where it stands', isGreen(firstShot.at(play.x, play.y)), rgb(firstShot.at(play.x, play.y)));

  // 7. No network and no server: the page still starts from its offline copy, on
  // the home screen, and a tap on Play starts the stored level.
  timeStep('reloads');
  await page.send('Network.enable');
  const offline = (on) => page.send('Network.emulateNetworkConditions',
                                    { offline: on, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await offline(true);
  await stopServer();
  const serverGone = await fetch(base).then(() => 'answered', () => 'gone');
  await page.navigate(`${base}?seed=5`);
  await page.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
  await page.frames(30);
  const offlineHome = saveShot('offline-home.png', await page.screenshot());
  const onLine = await page.evaluate('navigator.onLine');
  check('offline, with the server gone, a reload opens on the home screen',
        serverGone === 'gone' && onLine === false && isGreen(offlineHome.at(200, 640)) && isOrange(offlineHome.at(110, 760)),
        `server ${serverGone}, navigator.onLine ${onLine}, ${rgb(offlineHome.at(200, 640))}`);
  const beforeOfflineTap = page.logs.length;
  await page.tap(play.x, play.y);
  const offlineLevel = await levelStarted(page, beforeOfflineTap).catch((e) => e.message);
  check('offline, a tap on Play starts the stored level', offlineLevel === storedLevel, String(offlineLevel));
  await page.sleep(500);
  saveShot('offline-play.png', await page.screenshot());
  timeStep('offline');

  // 8. A new build on the server: when the network is back the page finds it, lets
  // it take over once it has loaded, and the next start runs it, with the stored
  // level still there. (The copy is rebuilt as the build does: a changed file and
  // the worker written again.)
  const secondMark = 'page: this is the second build';
  fs.appendFileSync(path.join(served, 'page.js'), `\nconsole.log(${JSON.stringify(secondMark)});\n`);
  const secondBuild = stampWorker(served, workerTemplate).version;
  server = await startServer(served, '127.0.0.1', port);
  const beforeOnline = page.logs.length;
  await offline(false);
  const ready = await page.waitForLog(/^page: a new build is ready/, { from: beforeOnline, timeoutMs: 60000 })
    .catch((e) => ({ line: e.message }));
  check('back online, the page finds the new build and lets it take over', /^page: a new build is ready/.test(ready.line), ready.line);
  await page.navigate(`${base}?seed=5`);
  await page.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
  const fromSecond = await page.waitForLog(/^page: started from the offline copy of build /, { timeoutMs: 10000 })
    .catch((e) => ({ line: e.message }));
  const cachesNow = await page.evaluate('caches.keys().then((k) => k.join(","))');
  check('the next start runs the new build, and only its copy is kept',
        page.logs.includes(secondMark) && fromSecond.line.endsWith(secondBuild) && secondBuild !== firstBuild &&
        cachesNow === 'fistline-' + secondBuild,
        `second build's page.js ran: ${page.logs.includes(secondMark)}; ${fromSecond.line} (new ${secondBuild}, old ${firstBuild}); caches ${cachesNow}`);
  await page.frames(30);
  const afterUpdate = page.logs.length;
  await page.tap(play.x, play.y);
  const updatedLevel = await levelStarted(page, afterUpdate).catch((e) => e.message);
  check('after the update a tap on Play starts the stored level', updatedLevel === storedLevel, String(updatedLevel));
  timeStep('update');

  // 9. A server caught half-way through an update (its worker names a third build,
  // one file is still the second's): the third is never installed, and the next
  // start is the second build whole.
  const pageJs = path.join(served, 'page.js');
  const secondPageJs = fs.readFileSync(pageJs);
  fs.appendFileSync(pageJs, '\n// the third build\n');
  const thirdBuild = stampWorker(served, workerTemplate).version;
  fs.writeFileSync(pageJs, secondPageJs);
  const beforeCheck = page.logs.length;
  await offline(true);  // the network drops and returns: the page looks for a new build
  await page.sleep(200);
  await offline(false);
  const refused = await page.waitForLog(/^page: (a new build could not be fetched whole|a new build is ready)/,
                                        { from: beforeCheck, timeoutMs: 60000 }).catch((e) => ({ line: e.message }));
  check('a build whose files do not match its worker is not installed',
        refused.line === 'page: a new build could not be fetched whole: the one kept stays', refused.line);
  await page.navigate(`${base}?seed=5`);
  await page.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
  const stillSecond = await page.waitForLog(/^page: started from the offline copy of build /, { timeoutMs: 10000 })
    .catch((e) => ({ line: e.message }));
  check('the next start is still the second build, whole', stillSecond.line.endsWith(secondBuild) && page.logs.includes(secondMark),
        `${stillSecond.line} (second ${secondBuild}, third ${thirdBuild})`);
  timeStep('half update');

  // 10. A phone with a notch and a home bar: the page passes its safe-area insets to
  // the game, and Play stands above the home bar (40 CSS pixels higher), where a
  // tap that would have missed the button before now starts the level.
  await page.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 60, bottom: 40 } });
  await page.navigate(`${base}?seed=5`);
  await page.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
  await page.frames(30);
  const insetLines = page.logs.filter((l) => /^page: safe area insets /.test(l));
  const shares = insetLines.length === 1 ? insetLines[0].match(/-?[0-9.]+/g).map(Number) : [];
  const near = (got, want) => Math.abs(got - want) < 0.01;
  check('the page hands the safe area to the game once, as shares of the screen',
        shares.length === 4 && near(shares[0], 0) && near(shares[1], 40 / 9.6) && near(shares[2], 0) && near(shares[3], 60 / 9.6),
        insetLines.join(' | '));
  saveShot('safe-area.png', await page.screenshot());
  const beforeSafeTap = page.logs.length;
  await page.tap(play.x, play.y - 75);  // Play spans 607..712 from the top without insets, 567..672 with them
  const safeLevel = await levelStarted(page, beforeSafeTap).catch((e) => e.message);
  check('with a notch and a home bar Play stands inside the safe area', safeLevel === storedLevel, String(safeLevel));
  timeStep('safe area');

  // 11. The server over HTTPS (--tls), with a self-signed certificate for its address.
  const cert = path.join(outDir, 'cert.pem'), key = path.join(outDir, 'key.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=fistline-test',
                           '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', cert], { stdio: 'ignore' });
  const secure = await startServer(served, '127.0.0.1', 0, { cert: fs.readFileSync(cert), key: fs.readFileSync(key) });
  const secureIndex = await new Promise((resolve, reject) => {
    https.get({ host: '127.0.0.1', port: secure.address().port, path: '/', ca: fs.readFileSync(cert) }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  }).catch((e) => ({ status: e.message, body: Buffer.alloc(0) }));
  secure.close();
  check('--tls serves the page over HTTPS', secureIndex.status === 200 && secureIndex.body.equals(fs.readFileSync(path.join(served, 'index.html'))),
        String(secureIndex.status));

  // 12. The settings panel's store links, pressed by name through the page address:
  // Rate opens the store's page in a new tab, and Share hands the address to the
  // page's share sheet, or copies it to the clipboard in a browser that has none.
  await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `window.opened = []; window.open = (u) => { window.opened.push(u); return null; };
      window.shared = []; window.copied = [];
      if (location.hash === '#no-share-sheet') delete Navigator.prototype.share;
      else navigator.share = (d) => { window.shared.push(d.url); return Promise.resolve(); };
      Object.defineProperty(navigator, 'clipboard', { configurable: true,
        value: { writeText: (t) => { window.copied.push(t); return Promise.resolve(); } } });`,
  });
  const details = 'https://play.google.com/store/apps/details?id=com.fistline.game';
  // (The second address differs before its hash too, so the page loads afresh.)
  for (const [start, how] of [['seed=5', 'sheet'], ['seed=6', 'clipboard']]) {
    const hash = how === 'sheet' ? '' : '#no-share-sheet';
    await page.navigate(`${base}?${start}&press=5:Settings&press=60:Rate&press=80:Share${hash}`);
    const done = await page.waitForLog(/^share: by /, { timeoutMs: 90000 }).then((r) => r.line, (e) => e.message);
    const got = JSON.parse(await page.evaluate('JSON.stringify([window.opened, window.shared, window.copied])'));
    check(`Settings then Rate opens the store's details page in a tab (${how})`,
          got[0].length === 1 && got[0][0] === details, JSON.stringify(got[0]));
    check(`Share goes to the ${how}`, done === `share: by ${how}` &&
          JSON.stringify(how === 'sheet' ? got[1] : got[2]) === JSON.stringify([details]) &&
          (how === 'sheet' ? got[2] : got[1]).length === 0, `${done}; ${JSON.stringify(got)}`);
  }
  timeStep('store links');

  // 13. A phone's viewport, 390 x 844 CSS pixels at three device pixels each: the canvas
  // draws a third of the screen's pixels, one per CSS pixel, so nothing is stretched
  // by an odd share; Play stands clear of the banner's strip.
  const phone = await browser.newPage({ width: 390, height: 844, deviceScaleFactor: 3 });
  try {
    await phone.navigate(`${base}?seed=5`);
    await phone.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
    await phone.frames(90);
    const phoneCanvas = await phone.evaluate(`(() => { const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight, window.devicePixelRatio]; })()`);
    check('on a 390 x 844 phone at ratio 3 the canvas draws 390 x 844',
          phoneCanvas[0] === 390 && phoneCanvas[1] === 844 && phoneCanvas[2] === 390 && phoneCanvas[3] === 844 &&
          phoneCanvas[4] === 3, phoneCanvas.join(' x '));
    const phoneHome = saveShot('phone-home.png', await phone.screenshot());
    // Play's centre: its bottom edge 230 canvas units over the strip (100 units), 70
    // more to its middle, the canvas 720 wide.
    const unit = 390 / 720, playY = Math.round(844 - (100 + 230 + 70) * unit);
    check('on the phone Play is a green button above the banner',
          isGreen(phoneHome.at(3 * 95, 3 * playY)) && isGreen(phoneHome.at(3 * 295, 3 * playY)),
          rgb(phoneHome.at(3 * 95, 3 * playY)) + ", " + rgb(phoneHome.at(3 * 295, 3 * playY)));
  } finally {
    fs.writeFileSync(path.join(outDir, 'phone-log.txt'), phone.logs.join('\n') + '\n');
  }

  // A font the page cannot bake (a missing file, a packer that lost its glyphs) draws every text blank.
  const fontProblems = page.logs.filter((l) => /ui: (the font atlas is full|cannot (read the font|start the font atlas))/.test(l));
  check('the font loaded with all its glyphs', fontProblems.length === 0, fontProblems.join(' | '));

  const errors = page.logs.filter((l) => /^page exception|abort|does not (compile|link)/i.test(l));
  check('the page threw nothing and every shader built', errors.length === 0, errors.join(' | '));
} catch (e) {
  check('the page test ran to its end', false, e.stack || String(e));
} finally {
  if (page) fs.writeFileSync(path.join(outDir, 'page-log.txt'), page.logs.join('\n') + '\n');
  if (browser) await browser.close();
  server.close();
}
if (stepTimes.length) console.log('# times: ' + stepTimes.join(', '));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
