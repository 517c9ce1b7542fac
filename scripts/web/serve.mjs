// Serves the built page on loopback (./play --web, and the page's tests).
//   node scripts/web/serve.mjs [DIR] [PORT]   (default build/web/page, port 8032; 0: any free)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// `offline` true answers every request with 503, as a phone without network would fail them.
// Only files under `dir` are served.
export async function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const state = { offline: false, requests: 0 };
  const server = http.createServer((req, res) => {
    state.requests++;
    if (state.offline) {
      res.writeHead(503);
      res.end();
      return;
    }
    let name = decodeURIComponent(new URL(req.url, 'http://local').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403);
      res.end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.close = () => new Promise((ok) => server.close(ok));
  return state;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const dir = process.argv[2] || path.join(here, '../../build/web/page');
  const s = await serve(dir, Number(process.argv[3] ?? 8032));
  console.log(`Lantern Dash is served at ${s.url} (open it in a browser; Ctrl+C stops)`);
}
