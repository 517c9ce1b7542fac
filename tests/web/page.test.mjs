import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { comparePng, launch, nativeFrames, openGame, serve, tmpDir } from './harness.mjs';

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

test('the splash draws as the native game draws it', async () => {
  const dir = tmpDir();
  const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
  const page = await openGame(context, server.url);
  const shot = path.join(dir, 'page.png');
  await page.locator('#canvas').screenshot({ path: shot });
  await context.close();
  // Three native frames tell what animates (the pulsing prompt); the rest must match.
  const result = comparePng(shot, nativeFrames(dir, [20, 41, 60]));
  assert.ok(result.compared > 300000, JSON.stringify(result));
  assert.ok(result.off < 0.002 && result.mean < 1.5,
            `page and native splash differ: ${JSON.stringify(result)}\n${page.log.join('\n')}`);
});
