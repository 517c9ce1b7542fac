// What the page tests share: a static server on loopback for the built page, Debian's
// Chromium driven by playwright-core, and the native game for comparisons.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve as serveDir } from '../../scripts/web/serve.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.LD_WEB_PAGE_DIR || path.join(root, 'build/web/page');
export const nativeGame = process.env.LD_NATIVE_GAME || path.join(root, 'build/release/lantern-dash');

// The page served on loopback; `offline` set, it answers every request with 503.
export const serve = () => serveDir(pageDir);

// The game's own size on a desktop, and a phone held in landscape.
export const desk = { viewport: { width: 800, height: 480 } };
export const phone = {
  viewport: { width: 915, height: 412 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
};

export function chromiumPath() {
  if (process.env.LD_CHROMIUM) return process.env.LD_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set LD_CHROMIUM)');
}

// The flags keep Chromium off the network it would reach for by itself; SwiftShader gives
// it WebGL without a GPU.
export const chromiumFlags = ['--disable-background-networking', '--disable-component-update',
                              '--disable-sync', '--no-first-run', '--disable-quic',
                              '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

export function launch(extraFlags = []) {
  return chromium.launch({ executablePath: chromiumPath(), args: [...chromiumFlags, ...extraFlags] });
}

// Opens the game and waits for its first frames; the page's log lines are kept in `log`.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.lanternStarted, null, { timeout: 60000 });
  await page.waitForTimeout(1000);
  return page;
}

export function tmpDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-web-'));
}

// The native game's headless screenshots of frames `frames` from a fresh save.
export function nativeFrames(dir, frames, extra = []) {
  return frames.map((n) => {
    const file = path.join(dir, `native-${n}.png`);
    execFileSync(nativeGame, ['--headless', '--frames', String(n), '--start-time', '1798070400000',
                              '--save-dir', path.join(dir, `save-${n}`), '--screenshot', file, ...extra],
                 { cwd: root, stdio: 'ignore' });
    return file;
  });
}

// `box` ([x0, y0, x1, y1], screen pixels from the top left) compares that part only.
export function comparePng(pagePng, natives, box) {
  const boxArgs = box ? ['--box', box.join(',')] : [];
  const out = execFileSync('/usr/bin/python3', [path.join(root, 'tests/web/compare_png.py'), ...boxArgs,
                                                pagePng, ...natives]);
  return JSON.parse(out.toString());
}

// A finger on the canvas at design coordinates (800 × 480, y up), where the page shows them.
// The finger stays down for a few frames, as a person's does.
export async function tapDesign(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const point = { x: box.x + (x * box.width) / 800, y: box.y + ((480 - y) * box.height) / 480, id: 1 };
  page.cdp ??= await page.context().newCDPSession(page);
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(100);
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Taps a button as a script's "tap W B" does, once it is on screen; false if it never comes.
// Windows open with a little animation: the button is tapped once it stands still.
export async function tapButton(page, window, button, timeout = 15000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    const at = await page.evaluate(([w, b]) => lanternTapAt(w, b), [window, button]);
    if (at && last && at[0] === last[0] && at[1] === last[1]) {
      await tapDesign(page, at[0], at[1]);
      return true;
    }
    last = at;
    await page.waitForTimeout(150);
  }
  return false;
}

export const dump = (page) => page.evaluate(() => lanternDump());
