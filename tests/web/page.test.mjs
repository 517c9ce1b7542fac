import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  comparePng, desk, dump, launch, nativeFrames, openGame, phone, serve, tapButton, tapDesign,
  tmpDir,
} from './harness.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The screens as the native game draws them, its texts set in the page's cut-down fonts.
// The browser's language is the game's: a Chinese browser sees the Chinese game, as a
// headless native run draws it, and an English one the English game, its words in the
// Latin font and its pictures the English ones. Three native frames tell what animates (the
// pulsing prompt); the rest must match, down to a missing glyph or a word in the wrong font
// (a short word is some 0.2 % of the screen). The English menu is seen with the login award
// closed, where its words are; the roles' portraits left of them are scaled by half pixels
// that WebGL rounds more than a pixel apart from SDL's renderer at their rims, so the
// comparison starts right of them.
for (const [screen, query, args, locale, close, box] of [
  ['the splash', '', [], 'zh-CN'],
  ['the main menu', '?arg=--menu', ['--menu'], 'zh-CN'],
  ['the main menu in English', '?arg=--menu', ['--menu', '--lang', 'en'], 'en-US', ['16', 'close'],
   [112, 0, 800, 480]],
]) {
  test(`${screen} draws as the native game draws it`, async () => {
    const dir = tmpDir();
    const context = await browser.newContext({ ...desk, locale });
    const page = await openGame(context, server.url + query);
    let frames = [40, 61, 80];
    let native = args;
    if (close) {
      assert.ok(await tapButton(page, ...close), `no ${close.join(' ')} to tap`);
      const script = path.join(dir, 'close.txt');
      fs.writeFileSync(script, `30 tap ${close.join(' ')}\n`);
      native = [...args, '--script', script];
      frames = [70, 75, 80, 85, 90, 95, 100, 105, 110];
    }
    await page.waitForTimeout(1000);
    const shot = path.join(dir, 'page.png');
    await page.locator('#canvas').screenshot({ path: shot });
    await context.close();
    const result = comparePng(shot, nativeFrames(dir, frames, native), box);
    if (process.env.LD_WEB_VERBOSE) console.log(screen, dir, JSON.stringify(result));
    assert.ok(result.compared > 250000, JSON.stringify(result));
    assert.ok(result.off < 0.0005 && result.mean < 1.5,
              `page and native differ: ${JSON.stringify(result)}\n${page.log.join('\n')}`);
  });
}

// Fires the page's visibilitychange as a phone does when the player switches apps.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the page hidden in a run opens the pause window; hidden on the splash it opens none', async () => {
  const context = await browser.newContext(desk);
  const run = await openGame(context, server.url + '?arg=--run&arg=1');
  await run.waitForFunction(() => lanternDump().scene === 'GameScene', null, { timeout: 20000 });
  assert.deepEqual(await run.evaluate(() => lanternDump().windows), []);
  await setHidden(run, true);
  await setHidden(run, false);
  await run.waitForFunction(() => lanternDump().windows.length > 0, null, { timeout: 10000 });
  const windows = await run.evaluate(() => lanternDump().windows);
  assert.equal(windows.length, 1, JSON.stringify(windows));
  assert.equal(windows[0].id, 7, JSON.stringify(windows));
  await run.close();

  const splash = await openGame(context, server.url);
  await setHidden(splash, true);
  await setHidden(splash, false);
  await splash.waitForTimeout(500);
  const dump = await splash.evaluate(() => lanternDump());
  assert.equal(dump.scene, 'HelloWorld');
  assert.deepEqual(dump.windows, []);
  await context.close();
});

test('the save survives leaving the page: what a run committed is read back from IndexedDB', async () => {
  const context = await browser.newContext(desk);
  const page = await openGame(context, server.url + '?arg=--run&arg=1');
  await page.waitForFunction(() => lanternDump().scene === 'GameScene', null, { timeout: 20000 });
  await page.waitForFunction(() => Module.lanternSaving && Module.lanternSaves > 0);
  const before = await page.evaluate(() => lanternDump().store);
  // Back on the splash, a fresh save would hold none of what the run wrote.
  await page.goto(server.url);
  await page.waitForFunction(() => window.lanternStarted, null, { timeout: 60000 });
  await page.waitForFunction(() => lanternDump().scene === 'HelloWorld', null, { timeout: 20000 });
  const after = await page.evaluate(() => lanternDump().store);
  assert.ok(Object.keys(before).length > 0, JSON.stringify(before));
  for (const [key, value] of Object.entries(before)) {
    assert.deepEqual(after[key], value, `${key} after coming back`);
  }
  await context.close();
});


test('a phone plays the tutorial to the menu by taps, then starts level 1 and plays it', async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url);
  // The tutorial holds the runner at each lesson until its one button is tapped, and offers
  // a gift now and then: the player does what the screen asks until the menu comes.
  const deadline = Date.now() + 90000;
  let d = await dump(page);
  const seen = new Set();
  while (d.scene !== 'GameMainMenu') {
    assert.ok(Date.now() < deadline, `no menu: ${JSON.stringify(d.scene)} ${JSON.stringify(d.run?.tutorial)}`);
    if (d.scene === 'HelloWorld') {
      await tapDesign(page, 400, 240);
    } else if (d.windows.some((w) => w.name === 'GuideGiftBagWin')) {
      await tapButton(page, 'GuideGiftBagWin', 'continue', 2000);
    } else if (d.run?.tutorial?.held) {
      const lesson = d.buttons.find((b) => b.in === 'scene');
      seen.add(lesson.name);
      await tapButton(page, 'scene', lesson.name, 2000);
    }
    await page.waitForTimeout(100);
    d = await dump(page);
  }
  assert.deepEqual([...seen].sort(), ['attack', 'firecracker', 'jump']);
  assert.equal(d.store.firstGame, false);

  // The menu opens with the day's login award over it.
  if (d.windows.some((w) => w.id === 16)) assert.ok(await tapButton(page, '16', 'close'));
  for (const [win, button] of [['scene', 'start'], ['22', 'level1'], ['SelectLevelPromptWin', 'start'], ['15', 'start']]) {
    assert.ok(await tapButton(page, win, button), `no button ${button} in ${win}: ${JSON.stringify((await dump(page)).buttons)}`);
  }
  await page.waitForFunction(() => { const r = lanternDump().run; return r && r.level === 1 && r.game_ms > 500; },
                             null, { timeout: 20000 });
  // A tap on the jump button jumps; the attack key (J) shoots.
  await tapButton(page, 'scene', 'jump');
  await page.waitForFunction(() => lanternDump().run.player.jumpCount > 0, null, { timeout: 5000 });
  const shooting = page.waitForFunction(() => lanternDump().run.live.projectiles > 0, null,
                                        { timeout: 5000, polling: 'raf' });
  await page.keyboard.down('j');
  await page.waitForTimeout(100);
  await page.keyboard.up('j');
  await shooting;
  await context.close();
});

test('once loaded, the page starts with no network from its service worker', async () => {
  const context = await browser.newContext(desk);
  const page = await openGame(context, server.url);
  // The worker claims the page once it has cached every file.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  server.offline = true;
  try {
    // The server answers 503 to everything now, and it sent no-cache: only the service
    // worker's cache can start the game.
    await page.reload();
    await page.waitForFunction(() => window.lanternStarted, null, { timeout: 60000 });
    await page.waitForFunction(() => lanternDump().scene === 'HelloWorld', null, { timeout: 20000 });
  } finally {
    server.offline = false;
  }
  await context.close();
});

test('upright on a phone the page asks to turn it; sideways it shows the game', async () => {
  const context = await browser.newContext({ ...phone, viewport: { width: 412, height: 915 } });
  const page = await openGame(context, server.url);
  assert.ok(await page.locator('#turn').isVisible());
  await page.setViewportSize({ width: 915, height: 412 });
  assert.ok(!(await page.locator('#turn').isVisible()));
  // The canvas is drawn at the device's pixel ratio, letterboxed to the game's 5:3.
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 5 / 3) < 0.01 && box.height === 412, JSON.stringify(box));
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return Math.abs(c.width - 2 * c.getBoundingClientRect().width) <= 2 && Math.abs(c.height - 824) <= 2;
  }, null, { timeout: 5000 });
  await context.close();
});
