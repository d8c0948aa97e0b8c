// A static server for the browser build's page folder (build/web/page), for
// ./play --web and the web test. Files only, from that one folder; nothing cached,
// so a reload after a rebuild gets the new game.
//   node scripts/web-serve.mjs DIR [--host ADDRESS] [--port N]
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Starts serving `dir`; resolves to the server once it listens (port 0: any free one).
export function startServer(dir, host = '127.0.0.1', port = 0) {
  const root = fs.realpathSync(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
    } catch {
      res.writeHead(400).end('bad address\n');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    // Nothing outside the page folder, however the address is spelled.
    if (!file.startsWith(root + path.sep) || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404).end('not found\n');
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end('not found\n');
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-store',
      });
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// The addresses a phone on the same network could open, for a server on all interfaces.
function networkAddresses() {
  const out = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  return out;
}

async function main(argv) {
  let dir = null, host = '127.0.0.1', port = 8080;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--host') host = argv[++i];
    else if (argv[i] === '--port') port = Number(argv[++i]);
    else if (!dir) dir = argv[i];
    else throw new Error('unexpected argument ' + argv[i]);
  }
  if (!dir || !host || !Number.isInteger(port) || port < 0 || port > 65535)
    throw new Error('usage: web-serve.mjs DIR [--host ADDRESS] [--port N]');
  if (!fs.existsSync(path.join(dir, 'fistline.wasm'))) throw new Error('no built page in ' + dir);
  const server = await startServer(dir, host, port);
  const { port: bound } = server.address();
  const wide = host === '0.0.0.0' || host === '::';
  const hosts = wide ? ['127.0.0.1', ...networkAddresses()] : [host];
  console.log('Fistline is served at:');
  for (const h of hosts) console.log(`  http://${h.includes(':') ? `[${h}]` : h}:${bound}/`);
  if (!wide) console.log('(--host 0.0.0.0 offers it to phones on the same network)');
  console.log('Ctrl-C stops it.');
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((e) => {
    console.error('web-serve: ' + e.message);
    process.exit(1);
  });
}
