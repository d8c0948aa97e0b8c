// Writes the page's service worker (page/sw.js) from its template: the build it
// caches, named by every file of the page folder with its SHA-256, and the build's
// version, a hash of that list. A build that changes any file so gets a worker that
// differs byte for byte, which is how a browser learns of an update; the worker
// checks every file it fetches against its hash, so a copy of a build is whole.
//   node cmake/web/stamp-worker.mjs PAGE_DIR TEMPLATE
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const workerName = 'sw.js';

// The build's manifest: { version, files: [{ url, sha256, bytes }] }, files in name
// order (the worker itself left out: the browser fetches it on its own).
export function describeBuild(pageDir) {
  const files = fs.readdirSync(pageDir, { withFileTypes: true })
    .filter((e) => e.isFile() && e.name !== workerName && !e.name.startsWith('.') && !e.name.endsWith('.tmp'))
    .map((e) => e.name)
    .sort()
    .map((name) => {
      const bytes = fs.readFileSync(path.join(pageDir, name));
      return { url: name, sha256: crypto.createHash('sha256').update(bytes).digest('hex'), bytes: bytes.length };
    });
  if (!files.some((f) => f.url === 'index.html')) throw new Error('no index.html in ' + pageDir);
  const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  return { version, files };
}

// Writes PAGE_DIR/sw.js (through a temporary file, so a server never hands out half
// of it) and returns the build it describes.
export function stampWorker(pageDir, template) {
  const build = describeBuild(pageDir);
  const text = fs.readFileSync(template, 'utf8');
  if (!text.includes('@BUILD@')) throw new Error(template + ' has no @BUILD@ to fill in');
  const out = path.join(pageDir, workerName);
  fs.writeFileSync(out + '.tmp', text.replace('@BUILD@', JSON.stringify(build, null, 1)));
  fs.renameSync(out + '.tmp', out);
  return build;
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [pageDir, template] = process.argv.slice(2);
  try {
    if (!pageDir || !template) throw new Error('usage: stamp-worker.mjs PAGE_DIR TEMPLATE');
    const build = stampWorker(pageDir, template);
    console.log(`stamp-worker: build ${build.version}, ${build.files.length} files`);
  } catch (e) {
    console.error('stamp-worker: ' + e.message);
    process.exit(1);
  }
}
