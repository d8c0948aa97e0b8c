// A static server for the browser build's page folder (build/web/page), for
// ./play --web and the web test. Files only, from that one folder; nothing cached
// by HTTP, so the page's service worker sees a rebuild at once (it keeps the game
// for offline play itself). Over HTTPS with --tls: a phone's browser runs a service
// worker only for localhost or HTTPS, so that is how a phone installs the game.
//   node scripts/web-serve.mjs DIR [--host ADDRESS] [--port N] [--tls CERT KEY]
import http from 'node:http';
import https from 'node:https';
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
  '.webmanifest': 'application/manifest+json',
};

// Starts serving `dir`; resolves to the server once it listens (port 0: any free one).
// `tls`: { cert, key } (PEM text) serves HTTPS.
export function startServer(dir, host = '127.0.0.1', port = 0, tls = null) {
  const root = fs.realpathSync(dir);
  const handler = (req, res) => {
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
  };
  const server = tls ? https.createServer({ cert: tls.cert, key: tls.key }, handler) : http.createServer(handler);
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

// How to put the game on a phone's home screen, for what is served: a phone's
// browser keeps an offline copy (a service worker) only from localhost or HTTPS.
function installHelp(scheme, wide, addresses, port) {
  const address = addresses[0] || '<this computer\'s address>';
  const install = ['choose "Install app" or "Add to Home Screen" in the browser\'s menu: the icon opens',
                   'the game full screen, and it plays with no network after this first visit.'];
  const trust = ['The phone must trust the certificate: a browser keeps no offline copy from a site whose',
                 'certificate it only warned about. Copy cert.pem to the phone and install it as a CA',
                 'certificate (Android: Settings > Security > Encryption & credentials > Install a',
                 'certificate > CA certificate; iPhone: open it, install the profile, then turn on full',
                 'trust in Settings > General > About > Certificate Trust Settings).'];
  if (scheme === 'https')
    return ['', ...trust, 'Then open the https address above on the phone and', ...install];
  const certificate = ['  openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj "/CN=fistline" \\',
                       `    -addext "subjectAltName=IP:${address}" -keyout key.pem -out cert.pem`,
                       '  ./play --web --host 0.0.0.0 --tls cert.pem key.pem'];
  if (wide)
    return ['', `A phone on the same network plays it at http://${address}:${port}/ while it is served, but over`,
            'plain http a phone\'s browser keeps no offline copy and offers no install (a service',
            'worker needs HTTPS away from localhost). To install it on a phone, serve it over HTTPS',
            'with a certificate for this computer\'s address, for example a self-signed one:', ...certificate,
            ...trust, 'Then open the https address on the phone and', ...install];
  return ['', 'This computer\'s browser can install it from here; for a phone, offer it on the network',
          'over HTTPS (--host 0.0.0.0 --tls CERT KEY; see the README), for example:', ...certificate];
}

async function main(argv) {
  let dir = null, host = '127.0.0.1', port = 8080, tlsFiles = null;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--host') host = argv[++i];
    else if (argv[i] === '--port') port = Number(argv[++i]);
    else if (argv[i] === '--tls') {
      tlsFiles = [argv[++i], argv[++i]];
      if (!tlsFiles[0] || !tlsFiles[1]) throw new Error('--tls wants CERT and KEY (PEM files)');
    } else if (!dir) dir = argv[i];
    else throw new Error('unexpected argument ' + argv[i]);
  }
  if (!dir || !host || !Number.isInteger(port) || port < 0 || port > 65535)
    throw new Error('usage: web-serve.mjs DIR [--host ADDRESS] [--port N] [--tls CERT KEY]');
  if (!fs.existsSync(path.join(dir, 'fistline.wasm'))) throw new Error('no built page in ' + dir);
  let tls = null;
  if (tlsFiles) {
    try {
      tls = { cert: fs.readFileSync(tlsFiles[0]), key: fs.readFileSync(tlsFiles[1]) };
    } catch (e) {
      throw new Error('cannot read the TLS certificate or key: ' + e.message);
    }
  }
  const server = await startServer(dir, host, port, tls);
  const { port: bound } = server.address();
  const wide = host === '0.0.0.0' || host === '::';
  const hosts = wide ? ['127.0.0.1', ...networkAddresses()] : [host];
  const scheme = tls ? 'https' : 'http';
  console.log('Fistline is served at:');
  for (const h of hosts) console.log(`  ${scheme}://${h.includes(':') ? `[${h}]` : h}:${bound}/`);
  for (const line of installHelp(scheme, wide, networkAddresses(), bound)) console.log(line);
  console.log('Ctrl-C stops it.');
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((e) => {
    console.error('web-serve: ' + e.message);
    process.exit(1);
  });
}
