// The answer page under a processor slowed four times (Chromium's CPU
// throttling): time from a click on the map to its figures, from a moved
// Momotaro to his map, and the main thread's long tasks while the race runs.
// Usage: node web/bench/answer-bench.mjs (after make web)
import { openPage, startBrowser, startServer } from '../tests/browser.mjs';
const { browser, close } = await startBrowser();
const { server, url } = await startServer();
const { page } = await openPage(browser, url + 'answer.html', { width: 1280, height: 720 });
const cdp = await page.createCDPSession();
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
const fig = [], maps = [];
for (const [x, y] of [[9, 2], [1, 1], [7, 7], [3, 9], [10, 0]]) {
  const t0 = Date.now();
  await page.click(`svg.map g.cell[data-x="${x}"][data-y="${y}"]`);
  await page.waitForFunction((w) => document.body.dataset.figures === w, { polling: 'raf' }, `4,4 ${x},${y}`);
  fig.push(Date.now() - t0);
}
for (let k = 0; k < 3; ++k) {
  const t0 = Date.now();
  await page.$eval('[data-walker="桃"]', (g) => g.focus());
  await page.keyboard.press(k % 2 ? 'ArrowLeft' : 'ArrowDown');
  const want = await page.$eval('[data-walker="桃"]', (g) => g.getAttribute('aria-valuetext'));
  await page.waitForFunction((w) => document.body.dataset.map === w, { polling: 'raf', timeout: 60000 }, want);
  maps.push(Date.now() - t0);
}
// Long tasks on the main thread while the race runs.
await page.evaluate(() => { window.__long = []; new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__long.push(e.duration); }).observe({ type: 'longtask' }); });
await page.click('.race-button');
await new Promise((r) => setTimeout(r, 8000));
const long = await page.evaluate(() => window.__long);
const runs = await page.evaluate(() => document.body.dataset.raceRuns);
console.log(JSON.stringify({ figuresMs: fig, mapMs: maps, longTasksDuringRace: long, raceRunsIn8s: runs }));
await close(); server.close();
