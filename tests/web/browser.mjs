// Headless Chromium driven through the DevTools protocol over a pipe (no port, no
// WebSocket), and a PNG reader for its screenshots. Used by the web tests and the
// browser measurements.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const chromiumFlags = [
  '--headless=new',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-extensions',
  '--disable-dev-shm-usage',
  '--password-store=basic',
  // WebGL2 on the CPU: there is no GPU in CI.
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  // A hidden headless page would otherwise be throttled and its frames slowed.
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
  '--remote-debugging-pipe',
];

export class Browser {
  // Starts Chromium with a fresh profile; `width` x `height` is the page's viewport.
  // `sound`: the page may play sound before any gesture (measurements); by default
  // it waits for one, as on a phone.
  static async launch({ width = 540, height = 960, sound = false, executable = process.env.CHROMIUM || 'chromium' } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fistline-chromium-'));
    // FISTLINE_CHROMIUM_FLAGS adds flags for an experiment (another GL back end, say).
    const extra = process.env.FISTLINE_CHROMIUM_FLAGS ? process.env.FISTLINE_CHROMIUM_FLAGS.split(' ') : [];
    const flags = [...chromiumFlags, ...extra, `--user-data-dir=${profile}`, `--window-size=${width},${height}`];
    // Chromium's sandbox cannot start as root (CI runs as root); a user keeps it.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    if (sound) flags.push('--autoplay-policy=no-user-gesture-required');
    flags.push('about:blank');
    // Its own process group: Debian's /usr/bin/chromium is a script that starts the
    // browser as a child, so the whole group is what ends it.
    const child = spawn(executable, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    const browser = new Browser(child, profile);
    await browser.started;
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = false;
    let buffered = Buffer.alloc(0);
    child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-20000); });
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      for (let end = buffered.indexOf(0); end >= 0; end = buffered.indexOf(0)) {
        const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
        buffered = buffered.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.started = new Promise((resolve, reject) => {
      child.once('error', reject);
      child.once('exit', (code) => {
        this.exited = true;
        for (const { reject: r } of this.pending.values()) r(new Error('the browser exited (' + code + '): ' + this.stderr.slice(-2000)));
        this.pending.clear();
        reject(new Error('the browser exited at start (' + code + '): ' + this.stderr.slice(-2000)));
      });
      this.send('Browser.getVersion').then(resolve, reject);
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const p = this.pending.get(message.id);
      if (!p) return;
      this.pending.delete(message.id);
      if (message.error) p.reject(new Error(p.method + ': ' + message.error.message));
      else p.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      if (this.exited) return reject(new Error('the browser is gone'));
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  // A new tab, attached: returns a Page.
  async newPage(viewport = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.init(viewport);
    return page;
  }

  async close() {
    if (!this.exited) {
      const gone = new Promise((resolve) => this.child.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => { try { process.kill(-this.child.pid, 'SIGKILL'); } catch {} }, 5000);
      await gone;
      clearTimeout(timer);
    }
    // The wrapper script may leave the browser's helpers behind: end the group we started.
    try { process.kill(-this.child.pid, 'SIGKILL'); } catch {}
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.logs = [];      // console lines, in order
    this.waiters = [];
    browser.on((m) => {
      if (m.sessionId !== this.sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        const text = m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.addLog(text);
      } else if (m.method === 'Runtime.exceptionThrown') {
        const d = m.params.exceptionDetails;
        this.addLog('page exception: ' + ((d.exception && d.exception.description) || d.text));
      } else if (m.method === 'Log.entryAdded') {
        this.addLog('browser ' + m.params.entry.level + ': ' + m.params.entry.text);
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // A phone-sized viewport with touch, like the phone the game is for.
  async init({ width = 540, height = 960, deviceScaleFactor = 1 } = {}) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Log.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  }

  addLog(text) {
    this.logs.push(text);
    this.waiters = this.waiters.filter((w) => !w.check());
  }

  // Resolves with the first log line (at or after index `from`) that matches.
  waitForLog(pattern, { from = 0, timeoutMs = 60000 } = {}) {
    const find = () => {
      for (let i = from; i < this.logs.length; i++) if (pattern.test(this.logs[i])) return { line: this.logs[i], index: i };
      return null;
    };
    const found = find();
    if (found) return Promise.resolve(found);
    return new Promise((resolve, reject) => {
      const w = {
        check: () => {
          const f = find();
          if (f) { clearTimeout(w.timer); resolve(f); return true; }
          return false;
        },
      };
      w.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((x) => x !== w);
        reject(new Error(`no log line matching ${pattern} within ${timeoutMs} ms; the page said:\n  ` +
                         this.logs.slice(-40).join('\n  ')));
      }, timeoutMs);
      this.waiters.push(w);
    });
  }

  async navigate(url) {
    this.logs.length = 0;
    await this.send('Page.navigate', { url });
  }

  async reload() {
    this.logs.length = 0;
    await this.send('Page.reload', { ignoreCache: true });
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }

  // Waits until the page has drawn `count` more browser frames.
  frames(count) {
    return this.evaluate(`new Promise((done) => { let n = ${count}; const f = () => (--n <= 0 ? done(true) : requestAnimationFrame(f)); requestAnimationFrame(f); })`);
  }

  // Waits `ms` of the page's time, and at least two drawn frames.
  async sleep(ms) {
    await this.evaluate(`new Promise((done) => setTimeout(done, ${ms}))`);
    await this.frames(2);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  // A finger's tap at (x, y) in CSS pixels from the top-left: down, then up after a few frames.
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.frames(3);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
    await this.frames(3);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
  }
}

// Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what Chromium writes) to
// { width, height, at(x, y) -> [r, g, b] } with (x, y) from the top-left.
export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8], colour = data[9], interlace = data[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error('unsupported PNG kind');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  return {
    width,
    height,
    at(x, y) {
      const i = (y * width + x) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}
