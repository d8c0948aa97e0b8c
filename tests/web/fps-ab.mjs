// Frame rate of an autoplayed level 81 in several builds of the page, measured in
// turns so a busy machine weighs on each alike:
//   node tests/web/fps-ab.mjs [--rounds N] [--seconds S] PAGE_DIR...
// Prints each run and each page's median. Not a test: figures are read, not asserted.
import { Browser } from './browser.mjs';
import { startServer } from '../../scripts/web-serve.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? Number(argv.splice(argv.indexOf(name), 2)[1]) : fallback);
const rounds = option('--rounds', 3);
const seconds = option('--seconds', 8);
if (!argv.length) {
  console.error('usage: fps-ab.mjs [--rounds N] [--seconds S] PAGE_DIR...');
  process.exit(2);
}

async function levelFps(base) {
  const browser = await Browser.launch({ sound: true });
  try {
    const page = await browser.newPage();
    await page.navigate(`${base}?seed=9&level=81&play&autoplay`);
    await page.waitForLog(/"to":"Play"/, { timeoutMs: 90000 });
    await page.frames(120);
    const r = await page.evaluate(`new Promise((done) => {
      const c = document.getElementById('canvas');
      let frames = 0; const start = performance.now();
      const f = (t) => { frames++; if (t - start < ${seconds * 1000}) requestAnimationFrame(f);
                         else done({ fps: frames * 1000 / (t - start), backing: c.width + 'x' + c.height }); };
      requestAnimationFrame(f);
    })`);
    return r;
  } finally {
    await browser.close();
  }
}

const servers = [];
for (const dir of argv) servers.push({ dir, server: await startServer(dir), fps: [] });
try {
  for (let i = 0; i < rounds; i++)
    for (const s of servers) {
      const r = await levelFps(`http://127.0.0.1:${s.server.address().port}/`);
      s.fps.push(r.fps);
      console.log(`${s.dir}: ${r.fps.toFixed(1)} fps (canvas ${r.backing})`);
    }
} finally {
  for (const s of servers) s.server.close();
}
for (const s of servers) {
  const sorted = [...s.fps].sort((a, b) => a - b);
  console.log(`${s.dir}: median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} fps of ${sorted.map((f) => f.toFixed(1)).join(', ')}`);
}
