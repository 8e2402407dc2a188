// The experiment page's first load (a benchmark, not a test): node
// bench/first-load.mjs [site dir…] after `make web`. Headless Chromium with
// the processor slowed four times, a fresh browser context (empty cache)
// for every load, from a local server. Given several site directories, the
// loads alternate between them, so that each figure is measured beside the
// others in the same run. For each load: from navigation to the first
// paint, to the font loaded, to the core ready (the page's mark
// numora-core) and to 「２人が動くとき」 enabled (the screen in use); the
// median and the range of each.
import { loadavg } from 'node:os';

import { serve } from '../scripts/serve.mjs';
import { prefix, startBrowser } from '../tests/browser.mjs';
import { distDir } from '../tests/support.mjs';

const dirs = process.argv.length > 2 ? process.argv.slice(2) : [distDir];
const rounds = Number(process.env.ROUNDS || 7);
const throttle = Number(process.env.THROTTLE || 4);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)}`;

// Notes the moment the first button is enabled and the font has loaded,
// from the page itself, so that no polling from outside adds to them.
function watch() {
  window.firstLoad = {};
  const note = (what) => {
    window.firstLoad[what] ??= performance.now();
  };
  void document.fonts.ready.then(() => {
    if ([...document.fonts].some((f) => f.status === 'loaded')) note('font');
  });
  document.fonts.addEventListener('loadingdone', () => note('font'));
  new MutationObserver(() => {
    const button = document.getElementById('Form1-Command2');
    if (button && !button.disabled && button.isConnected) note('enabled');
  }).observe(document, { subtree: true, childList: true, attributes: true });
}

const { browser, close } = await startBrowser();
const servers = await Promise.all(dirs.map((dir) => serve({ dir, prefix })));
const figures = dirs.map(() => ({ paint: [], font: [], core: [], enabled: [] }));
for (let round = 0; round < rounds; ++round) {
  for (const [i, server] of servers.entries()) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.setDefaultTimeout(120000);
    await page.setViewport({ width: 482, height: 375 });
    await page.emulateCPUThrottling(throttle);
    await page.evaluateOnNewDocument(watch);
    await page.goto(`http://127.0.0.1:${server.address().port}${prefix}`);
    await page.waitForFunction(() => window.firstLoad.enabled !== undefined && document.fonts.status === 'loaded', {
      polling: 100,
    });
    const f = await page.evaluate(() => ({
      ...window.firstLoad,
      paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
      core: performance.getEntriesByName('numora-core')[0]?.startTime ?? NaN,
    }));
    figures[i].paint.push(f.paint);
    figures[i].font.push(f.font ?? NaN);
    figures[i].core.push(f.core);
    figures[i].enabled.push(f.enabled);
    await context.close();
  }
}
for (const s of servers) s.close();
await close();

console.log(`| site | core ready | first paint | font loaded | 「２人が動くとき」 enabled |`);
console.log('|---|---|---|---|---|');
for (const [i, dir] of dirs.entries()) {
  const cell = (xs) => {
    const known = xs.filter((x) => typeof x === 'number' && !Number.isNaN(x));
    return known.length ? `${median(known).toFixed(0)} ms (${range(known)})` : '—';
  };
  const f = figures[i];
  console.log(`| ${dir} | ${cell(f.core)} | ${cell(f.paint)} | ${cell(f.font)} | ${cell(f.enabled)} |`);
}
console.log(
  `\n${throttle}× CPU throttling, ${rounds} loads each, alternating; load average ${loadavg()
    .map((l) => l.toFixed(1))
    .join(', ')}`,
);
