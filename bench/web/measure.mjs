// The page's figures in Debian's headless Chromium (software GL): the download, raw and
// compressed (gzip and brotli, as a server would send them); the time from opening the page
// to the game's first frame; the frame rate of a run; and how long a copy of the save to
// IndexedDB takes. A measurement, not a test: it prints and asserts nothing.
//   node bench/web/measure.mjs [seconds of run, default 10]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, pageDir, serve } from '../../tests/web/harness.mjs';

const seconds = Number(process.argv[2] || 10);
let raw = 0;
let packed = 0;
let brotli = 0;
for (const name of fs.readdirSync(pageDir, { recursive: true })) {
  const file = path.join(pageDir, name);
  if (!fs.statSync(file).isFile()) continue;
  const body = fs.readFileSync(file);
  raw += body.length;
  const gz = zlib.gzipSync(body, { level: 9 }).length;
  packed += gz;
  const br = zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  brotli += br;
  console.log(`${name.padEnd(24)} ${String(body.length).padStart(9)} B   gzip ${String(gz).padStart(9)} B` +
              `   brotli ${String(br).padStart(9)} B`);
}
console.log(`download: ${(raw / 1e6).toFixed(2)} MB; compressed ${(packed / 1e6).toFixed(2)} MB with gzip, ` +
            `${(brotli / 1e6).toFixed(2)} MB with brotli`);

const server = await serve();
const browser = await launch();
for (const [what, query] of [['splash', ''], ['run of level 1', '?arg=--run&arg=1']]) {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await context.newPage();
  await page.goto(server.url + query);
  const first = await page.waitForFunction(
    () => window.lanternStarted && lanternDump().frame >= 1 && performance.now(), null,
    { polling: 'raf', timeout: 60000 });
  console.log(`${what}: first frame ${Math.round(await first.jsonValue())} ms after the page opened`);
  if (query) {
    const start = await page.evaluate(() => [performance.now(), lanternDump().frame]);
    await page.waitForTimeout(seconds * 1000);
    const end = await page.evaluate(() => [performance.now(), lanternDump().frame]);
    const fps = ((end[1] - start[1]) * 1000) / (end[0] - start[0]);
    console.log(`${what}: ${fps.toFixed(1)} frames per second over ${seconds} s (the game's own is 32)`);
    // How long a commit is on its way to IndexedDB: what a killed browser can lose.
    const copy = await page.evaluate(() => [Module.lanternSaves, Module.lanternCopyMs]);
    console.log(`${what}: ${copy[0]} copies of the save to IndexedDB, the last took ${Math.round(copy[1])} ms`);
  }
  await context.close();
}
await browser.close();
await server.close();
