// What a phone's browser does to the game that a desktop never does: sound refused until a
// touch, several fingers at once, the browser killed, a page that cannot close itself, and
// nothing allowed to block the page's frame.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

import {
  chromiumFlags, chromiumPath, desk, dump, launch, openGame, phone, serve, tapButton, tapDesign,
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


const inRun = (page) => page.waitForFunction(() => {
  const r = lanternDump().run;
  return lanternDump().scene === 'GameScene' && r && r.game_ms > 500;
}, null, { timeout: 30000 });
const copied = (page) => page.waitForFunction(
  () => Module.lanternSaving && Module.lanternSaves > 0 && !Module.lanternCopying(), null, { timeout: 20000 });

test('a message box waits for its answer without holding up the browser', { timeout: 90000 }, async () => {
  const context = await browser.newContext(desk);
  // A bindings file with a bad key: the game says so in a box before anything else.
  await context.addInitScript(() => {
    window.lanternBeforeStart = () => {
      FS.mkdirTree('/home/web_user/.config/lantern-dash');
      FS.writeFile('/home/web_user/.config/lantern-dash/bindings.conf', 'jump = spcae\n');
    };
  });
  const page = await openGame(context, server.url);
  assert.ok(page.log.some((l) => l.includes('message box up: Lantern Dash')), page.log.join('\n'));
  // The page answers (a box in a loop of its own would hang it here), and the game waits.
  const held = await page.evaluate(() => lanternDump().frame);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => lanternDump().frame), held);
  await page.mouse.click(400, 240);
  await page.waitForFunction((f) => lanternDump().frame > f + 10, held, { timeout: 10000 });
  assert.equal((await dump(page)).scene, 'HelloWorld');
  await context.close();
});

// Browsers refuse sound until a touch: the context SDL opens is suspended, and the page
// must resume it on the first one. This machine's Chromium, headless or in a window, starts
// a context running whatever its --autoplay-policy says, so the test suspends it as a
// strict browser would have.
test('the sound starts with the first touch in a browser that refuses it before', { timeout: 90000 }, async () => {
  const strict = await launch(['--autoplay-policy=user-gesture-required']);
  try {
    const context = await strict.newContext(phone);
    const page = await openGame(context, server.url);
    const state = () => page.evaluate(() => Module.SDL2?.audioContext?.state);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await page.waitForTimeout(500);
    assert.equal(await state(), 'suspended', 'nothing but a touch resumes it');
    await tapDesign(page, 400, 240);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 });
  } finally {
    await strict.close();
  }
});

// Two fingers on the canvas: one holds the jump button down while the other shoots.
test('a finger holding jump does not stop another from shooting', { timeout: 90000 }, async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + '?arg=--run&arg=1');
  await inRun(page);
  const box = await page.locator('#canvas').boundingBox();
  const at = async (button, id) => {
    const [x, y] = await page.evaluate((b) => lanternTapAt('scene', b), button);
    return { x: box.x + (x * box.width) / 800, y: box.y + ((480 - y) * box.height) / 480, id };
  };
  const jump = await at('jump', 1);
  const attack = await at('attack', 2);
  const cdp = await context.newCDPSession(page);
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  await touch('touchStart', [jump]);
  await page.waitForFunction(() => lanternDump().run.player.jumpCount > 0, null, { timeout: 5000 });
  const shooting = page.waitForFunction(() => lanternDump().run.live.projectiles > 0, null,
                                        { timeout: 5000, polling: 'raf' });
  await touch('touchStart', [jump, attack]);
  await page.waitForTimeout(100);
  await touch('touchEnd', [jump]);
  await shooting;
  // The other finger's touches were its own: the held one has not jumped again.
  const d = await dump(page);
  assert.equal(d.run.player.jumpCount, 1, JSON.stringify(d.run.player));
  await touch('touchEnd', []);
  await context.close();
});

// Chromium started as a player's is, on a profile folder of its own, so that it can be
// killed and started again on the same profile.
async function startChromium(profile) {
  // As root Chromium runs only without its sandbox (playwright does the same).
  const root = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  const child = spawn(chromiumPath(), [...chromiumFlags, ...root, '--headless', '--remote-debugging-port=0',
                                       `--user-data-dir=${profile}`, 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    child.on('exit', () => reject(new Error(`chromium ended: ${text}`)));
  });
  return { child, browser: await chromium.connectOverCDP(address) };
}

function kill(child) {
  const gone = new Promise((resolve) => child.once('exit', resolve));
  // The browser and the renderers it started, with no chance to write anything more.
  process.kill(-child.pid, 'SIGKILL');
  return gone;
}

test('a killed browser keeps every value the game committed and copied', { timeout: 120000 }, async () => {
  const profile = tmpDir();
  let chrome = await startChromium(profile);
  let killed = false;
  try {
    const page = await openGame(chrome.browser.contexts()[0], server.url + '?arg=--run&arg=1');
    await inRun(page);
    await copied(page);
    const before = (await dump(page)).store;
    assert.ok(Object.keys(before).length > 0, JSON.stringify(before));
    await kill(chrome.child);
    killed = true;

    chrome = await startChromium(profile);
    killed = false;
    const again = await openGame(chrome.browser.contexts()[0], server.url);
    await again.waitForFunction(() => lanternDump().scene === 'HelloWorld', null, { timeout: 20000 });
    const after = (await dump(again)).store;
    for (const [key, value] of Object.entries(before)) {
      assert.deepEqual(after[key], value, `${key} after the browser was killed`);
    }
  } finally {
    if (!killed) {
      await chrome.browser.close().catch(() => {});
      await kill(chrome.child).catch(() => {});
    }
  }
});

test('quitting closes the store, folds its journal in and copies it', { timeout: 90000 }, async () => {
  const context = await browser.newContext(desk);
  const page = await openGame(context, server.url + '?arg=--menu');
  if ((await dump(page)).windows.some((w) => w.id === 16)) assert.ok(await tapButton(page, '16', 'close'));
  await page.waitForFunction(() => lanternDump().windows.length === 0, null, { timeout: 10000 });
  await copied(page);
  const files = () => page.evaluate(() => FS.readdir('/save').filter((f) => f.startsWith('store.db')).sort());
  assert.ok((await files()).includes('store.db-wal'), JSON.stringify(await files()));
  const before = (await dump(page)).store;
  await page.keyboard.press('Escape');
  assert.ok(await tapButton(page, 'QuitGameWin', 'yes'));
  await page.waitForFunction(() => Module.lanternOver && !Module.lanternCopying(), null, { timeout: 10000 });
  assert.ok(page.log.some((l) => l.includes('the game has ended')), page.log.join('\n'));
  assert.ok(!(await files()).includes('store.db-wal'), JSON.stringify(await files()));
  assert.ok(await page.locator('#ended').isVisible());

  await page.goto(server.url);
  await page.waitForFunction(() => window.lanternStarted, null, { timeout: 60000 });
  await page.waitForFunction(() => lanternDump().scene === 'HelloWorld', null, { timeout: 20000 });
  const after = (await dump(page)).store;
  for (const [key, value] of Object.entries(before)) {
    assert.deepEqual(after[key], value, `${key} after quitting`);
  }
  await context.close();
});
