// @ts-check
// Screenshots of both screens of the built site at 482 × 375, 1366 × 768 and
// a phone held upright, of the record of runs beside the form and of the
// answer page at 1280 × 720, for the README and the guide:
// docs/screenshots/web-*.png.
import { join } from 'node:path';

import { enter, openPage, sleep, startBrowser, startServer } from '../tests/browser.mjs';
import { rootDir } from '../tests/support.mjs';

/** @type {[string, import('puppeteer-core').Viewport][]} */
const sizes = [
  ['482x375', { width: 482, height: 375 }],
  ['1366x768', { width: 1366, height: 768 }],
  ['phone', { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
];
const out = (name) => join(rootDir, 'docs/screenshots', `web-${name}.png`);

const { browser, close } = await startBrowser();
const { server, url } = await startServer();
for (const [name, viewport] of sizes) {
  const { page } = await openPage(browser, url, viewport);
  await enter(page, 'Command2', ['4', '4', '6', '4']);
  await page.click('#Form1-Command5');
  await sleep(2500);
  await page.click('#Form1-Command4');
  await page.evaluate(() => /** @type {HTMLElement | null} */ (document.activeElement)?.blur());
  await page.screenshot({ path: out(`main-${name}`) });
  await page.click('#Form1-Command6');
  await page.evaluate(() => /** @type {HTMLElement | null} */ (document.activeElement)?.blur());
  await page.screenshot({ path: out(`problem-${name}`) });
  await page.close();
}
const { page } = await openPage(browser, url);
await page.click('#Form1-Command2');
await page.screenshot({ path: out('input-box') });

// The record of the runs above, open beside the form.
{
  const { page: records } = await openPage(browser, url, { width: 1280, height: 720 });
  await records.click('#records-button');
  await records.evaluate(() => /** @type {HTMLElement | null} */ (document.activeElement)?.blur());
  await records.screenshot({ path: out('records-1280x720') });
  await records.close();
}

// The answer page as a projector shows it, once the figures and the map are in.
{
  const { page: answer } = await openPage(browser, `${url}answer.html`, { width: 1280, height: 720 });
  await answer.waitForFunction(
    () =>
      /9\.44/.test(document.querySelector('svg.bars')?.getAttribute('aria-label') ?? '') &&
      document.querySelectorAll('svg.map g.cell').length === 121,
    { timeout: 60000 },
  );
  await answer.screenshot({ path: out('answer-1280x720') });
  await answer.close();
}
await close();
server.close();
