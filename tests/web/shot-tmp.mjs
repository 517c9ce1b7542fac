import { launch, serve, openGame, tapButton } from './harness.mjs';
const server = await serve(); const browser = await launch();
const [query, locale, out] = process.argv.slice(2);
const context = await browser.newContext({ viewport: { width: 800, height: 480 }, locale });
const page = await openGame(context, server.url + query);
if (process.argv[5]) await tapButton(page, '16', 'close');
await page.waitForTimeout(1000);
await page.locator('#canvas').screenshot({ path: out });
await browser.close(); await server.close();
