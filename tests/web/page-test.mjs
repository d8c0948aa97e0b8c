// The browser build in headless Chromium: the page opens on the home screen (its
// screenshot has the home screen's buttons where they belong), a finger's tap on
// Play starts the stored level and the sound, a hidden tab holds the game still, and after a
// reload the level stored through the page address is still the one a mouse click
// on Play starts (the data folder lasted on IndexedDB), and a death vibrates.
//   node tests/web/page-test.mjs PAGE_DIR OUT_DIR
// OUT_DIR receives the screenshots and the page's log. Ends with "N passed, N failed".
import fs from 'node:fs';
import path from 'node:path';
import { Browser, readPng } from './browser.mjs';
import { startServer } from '../../scripts/web-serve.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: page-test.mjs PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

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

const server = await startServer(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
let browser = null, page = null;
try {
  browser = await Browser.launch({ width, height });
  page = await browser.newPage({ width, height });

  // 1. The home screen, with a level stored through the page address.
  await page.navigate(`${base}?seed=5&level=${storedLevel}`);
  const first = await page.waitForLog(/^page: first frame (\d+) ms after navigation/, { timeoutMs: 90000 });
  console.log('# ' + first.line);
  await page.waitForLog(/^page: storage synced/, { timeoutMs: 30000 });
  await page.frames(30);
  const home = saveShot('home.png', await page.screenshot());
  check('the screenshot is the viewport', home.width === width && home.height === height, `${home.width} x ${home.height}`);
  check('Play is a green button', isGreen(home.at(200, 640)) && isGreen(home.at(400, 690)),
        rgb(home.at(200, 640)) + ', ' + rgb(home.at(400, 690)));
  check('Hands is an orange button below it on the left', isOrange(home.at(110, 760)), rgb(home.at(110, 760)));
  check('Settings is a blue button below it on the right', isBlue(home.at(440, 760)), rgb(home.at(440, 760)));
  const blank = { width, height, at: () => home.at(0, 0) };
  check('the scene is drawn, not a blank canvas', changedShare(home, blank) > 0.5);
  // Software WebGL (SwiftShader here) draws a smaller backing store, stretched over
  // the whole viewport in the canvas's own shape; the taps below still land.
  const canvas = await page.evaluate(`(() => { const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight]; })()`);
  const software = page.logs.some((l) => /^page: WebGL on .*: software, the canvas draws at most 360 pixels across/.test(l));
  check('software WebGL draws 360 pixels across, stretched over the viewport in its shape',
        software && canvas[0] === 360 && canvas[2] === width && canvas[3] === height &&
        Math.abs(canvas[1] - Math.round(360 * height / width)) <= 1,
        `backing ${canvas[0]} x ${canvas[1]} for ${canvas[2]} x ${canvas[3]} CSS pixels; software logged: ${software}`);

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

  // 6. The first frame the page draws (the game stops after it and the canvas keeps it)
  // is laid out for the canvas it is drawn on: the WebGL context comes with that frame
  // and may change the canvas's size, and Play stands where it does once settled.
  await page.navigate(`${base}?seed=5&frames=1`);
  await page.waitForLog(/^page: the game stopped/, { timeoutMs: 90000 });
  await page.sleep(200);
  const firstShot = saveShot('first-frame.png', await page.screenshot());
  check('the first frame drawn shows Play where it stands', isGreen(firstShot.at(play.x, play.y)), rgb(firstShot.at(play.x, play.y)));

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
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
