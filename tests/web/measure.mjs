// The browser build's budgets, measured in headless Chromium on software WebGL:
// download sizes, the first frame after navigation, frame rate and the game's own
// time per frame in a crowded late level, and the WebAssembly memory.
//   node tests/web/measure.mjs PAGE_DIR [--seconds N] [--runs N]
// Prints one line per figure and a JSON object at the end. Not a test: a machine's
// load changes these figures, so they are read, not asserted.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { Browser } from './browser.mjs';
import { startServer } from '../../scripts/web-serve.mjs';

const argv = process.argv.slice(2);
const pageDir = argv[0];
const seconds = argv.includes('--seconds') ? Number(argv[argv.indexOf('--seconds') + 1]) : 10;
const runs = argv.includes('--runs') ? Number(argv[argv.indexOf('--runs') + 1]) : 3;
if (!pageDir) {
  console.error('usage: measure.mjs PAGE_DIR [--seconds N]');
  process.exit(2);
}

const mb = (n) => (n / (1024 * 1024)).toFixed(2) + ' MB';
const figures = {};
for (const f of ['fistline.wasm', 'fistline.js', 'fistline.data']) {
  const bytes = fs.readFileSync(path.join(pageDir, f));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  figures[f] = { bytes: bytes.length, gzip: gz };
  console.log(`${f}: ${mb(bytes.length)} (${mb(gz)} with gzip -9)`);
}

const server = await startServer(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;

// The first frame after navigation, each run in a fresh browser (nothing cached):
// opened at once, the page also waits for the browser's GPU process to start up;
// in a browser that has shown WebGL before (as one in use has), it does not.
const firstFrame = async (browser) => {
  const page = await browser.newPage();
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.navigate(`${base}?seed=5`);
  const { line } = await page.waitForLog(/^page: first frame (\d+) ms/, { timeoutMs: 90000 });
  return Number(/(\d+) ms/.exec(line)[1]);
};
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
// The floor a fresh browser sets: a page that only asks for a WebGL2 context, at once.
const probe = 'data:text/html,' + encodeURIComponent(
  '<canvas id=c></canvas><script>document.getElementById("c").getContext("webgl2");' +
  'console.log("probe: webgl2 at " + Math.round(performance.now()) + " ms")</script>');
figures.firstFrameMs = [];
figures.firstFrameWarmMs = [];
figures.freshWebGlMs = [];
for (let i = 0; i < runs; i++) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.navigate(probe);
    const { line } = await page.waitForLog(/^probe: webgl2 at (\d+) ms/, { timeoutMs: 90000 });
    figures.freshWebGlMs.push(Number(/(\d+) ms/.exec(line)[1]));
  } finally {
    await browser.close();
  }
  for (const warm of [false, true]) {
    const browser = await Browser.launch();
    try {
      if (warm) {
        const before = await browser.newPage();
        await before.evaluate(`!!document.createElement('canvas').getContext('webgl2')`);
        await before.send('Page.close');
      }
      (warm ? figures.firstFrameWarmMs : figures.firstFrameMs).push(await firstFrame(browser));
    } finally {
      await browser.close();
    }
  }
}
console.log(`first frame after navigation: ${median(figures.firstFrameMs)} ms (median of ${figures.firstFrameMs.join(', ')}); ` +
            `a bare WebGL2 context in a fresh browser: ${median(figures.freshWebGlMs)} ms (median of ${figures.freshWebGlMs.join(', ')})`);
console.log(`... in a browser that has drawn WebGL before: ${median(figures.firstFrameWarmMs)} ms ` +
            `(median of ${figures.firstFrameWarmMs.join(', ')})`);

// Level 81 autoplayed: browser frame intervals, and the game's own time in each
// frame (the main loop's work, timed by emscripten's hooks around it), with sound.
const browser = await Browser.launch({ sound: true });
try {
  const page = await browser.newPage();
  await page.navigate(`${base}?seed=9&level=81&play&autoplay`);
  await page.waitForLog(/^page: first frame/, { timeoutMs: 90000 });
  await page.waitForLog(/"to":"Play"/, { timeoutMs: 30000 });
  await page.frames(120);
  const canvas = await page.evaluate(`(() => { const c = document.getElementById('canvas');
    return { backing: [c.width, c.height], css: [c.clientWidth, c.clientHeight], ratio: devicePixelRatio }; })()`);
  figures.canvas = canvas;
  const webgl = page.logs.find((l) => /page: WebGL on/.test(l));
  console.log(`canvas: ${canvas.backing.join(' x ')} pixels drawn for ${canvas.css.join(' x ')} CSS pixels ` +
              `at ${canvas.ratio} device pixels each${webgl ? ' (' + webgl.trim() + ')' : ''}`);
  const r = await page.evaluate(`new Promise((done) => {
    const work = [], gaps = [];
    let start = 0, last = performance.now();
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { work.push(performance.now() - start); };
    const end = last + ${seconds * 1000};
    const f = (t) => { gaps.push(t - last); last = t; if (t < end) requestAnimationFrame(f); else done({ work, gaps }); };
    requestAnimationFrame(f);
  })`);
  r.gaps.shift();
  const stats = (list) => {
    const s = [...list].sort((a, b) => a - b);
    const mean = list.reduce((a, b) => a + b, 0) / list.length;
    return { mean: +mean.toFixed(2), p50: +s[Math.floor(s.length * 0.5)].toFixed(2), p95: +s[Math.floor(s.length * 0.95)].toFixed(2) };
  };
  const gaps = stats(r.gaps), work = stats(r.work);
  figures.level81 = { frames: r.gaps.length, fps: +(1000 / gaps.mean).toFixed(1), frameGapMs: gaps, gameMsPerFrame: work,
                      gameShareOfFrame: +(work.mean / (1000 / 60) * 100).toFixed(1) };
  console.log(`level 81 in play: ${figures.level81.fps} frames a second over ${seconds} s ` +
              `(frame gap p50 ${gaps.p50} ms, p95 ${gaps.p95} ms)`);
  console.log(`level 81, the game's own work: ${work.mean} ms a frame on average (p95 ${work.p95} ms), ` +
              `${figures.level81.gameShareOfFrame}% of a 1/60 s frame`);
  figures.memoryBytes = await page.evaluate('HEAP8.buffer.byteLength');
  console.log(`WebAssembly memory after it: ${mb(figures.memoryBytes)}`);
  const died = page.logs.filter((l) => /page exception|abort/i.test(l));
  if (died.length) console.log('the page reported: ' + died.join(' | '));
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures));
