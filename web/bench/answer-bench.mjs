// The answer page under a processor slowed four times (Chromium's CPU
// throttling): its first figures from navigation in a fresh browser context
// (empty cache, ROUNDS loads, alternating between the sites given), the time
// from a click on the map to its figures, from a moved
// Momotaro to his figures and to his map, the main thread's long tasks while
// the race runs, and
// the page's memory as the race goes on (after a forced collection each time).
// Usage: node web/bench/answer-bench.mjs [site dir…] (after make web)
// With several site directories (another build of the site to compare with),
// each is measured in turn, in the same run, on the same browser.
import { loadavg } from 'node:os';
import { resolve } from 'node:path';

import { serve } from '../scripts/serve.mjs';
import { openPage, prefix, startBrowser } from '../tests/browser.mjs';
import { distDir, mapCellOnScreen } from '../tests/support.mjs';

const dirs = process.argv.length > 2 ? process.argv.slice(2).map((d) => resolve(d)) : [distDir];
const raceSeconds = 40;
const rounds = Number(process.env.ROUNDS || 7);
// The race's slowdown (THROTTLE=1: none, to compare its runs with the engine's alone in node).
const throttle = Number(process.env.THROTTLE || 4);
const { browser, close } = await startBrowser();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Notes, from the page itself, when the first figures are shown and when the
// page is ready (figures, map and charts), and which engine modules it fetched.
function watchFirstFigures() {
  window.firstFigures = {};
  new MutationObserver(() => {
    // Watched from before the body exists.
    const body = /** @type {HTMLElement | null} */ (document.body);
    if (body?.dataset.figures) window.firstFigures.figures ??= performance.now();
    if (document.documentElement.dataset.ready !== undefined) window.firstFigures.ready ??= performance.now();
  }).observe(document, { subtree: true, attributes: true, childList: true });
}

// The first figures of each site, fresh context each load, the sites alternating.
async function firstFigures(servers) {
  const found = servers.map(() => ({ figures: [], ready: [], wasm: [] }));
  for (let round = 0; round < rounds; ++round) {
    for (const [i, server] of servers.entries()) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.setDefaultTimeout(120000);
      await page.setViewport({ width: 1280, height: 720 });
      await page.emulateCPUThrottling(4);
      await page.evaluateOnNewDocument(watchFirstFigures);
      const wasm = new Set();
      page.on('request', (r) => {
        if (r.url().endsWith('.wasm')) wasm.add(r.url().replace(/.*\//, ''));
      });
      await page.goto(`http://127.0.0.1:${server.address().port}${prefix}answer.html`);
      await page.waitForFunction(() => window.firstFigures.ready !== undefined, { polling: 100 });
      const f = await page.evaluate(() => window.firstFigures);
      found[i].figures.push(f.figures);
      found[i].ready.push(f.ready);
      found[i].wasm.push(wasm.size);
      await context.close();
    }
  }
  return found.map((f) => ({
    firstFiguresMs: { min: Math.min(...f.figures), median: median(f.figures), max: Math.max(...f.figures) },
    readyMs: { min: Math.min(...f.ready), median: median(f.ready), max: Math.max(...f.ready) },
    engineModulesFetched: [...new Set(f.wasm)],
  }));
}

async function measure(dir) {
  const server = await serve({ dir, prefix });
  const url = `http://127.0.0.1:${server.address().port}${prefix}`;
  const { page } = await openPage(browser, url + 'answer.html', { width: 1280, height: 720 });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await cdp.send('Performance.enable');
  const load = [loadavg()[0]];
  const fig = [],
    momoFig = [],
    maps = [];
  for (const [x, y] of [
    [9, 2],
    [1, 1],
    [7, 7],
    [3, 9],
    [10, 0],
  ]) {
    const t0 = Date.now();
    await page.mouse.click(...(await page.evaluate(mapCellOnScreen, x, y)));
    await page.waitForFunction((w) => document.body.dataset.figures === w, { polling: 'raf' }, `4,4 ${x},${y}`);
    fig.push(Date.now() - t0);
  }
  for (let k = 0; k < 3; ++k) {
    const t0 = Date.now();
    await page.$eval('[data-walker="桃"]', (g) => g.focus());
    await page.keyboard.press(k % 2 ? 'ArrowLeft' : 'ArrowDown');
    // His point as the page names its figures ("x,y"), from the walker's "(x, y)".
    const want = (await page.$eval('[data-walker="桃"]', (g) => g.getAttribute('aria-valuetext')))
      .match(/\d+/g)
      .join(',');
    // His figures first (a new pass of the chain), then his map.
    await page.waitForFunction(
      (w) => document.body.dataset.figures?.startsWith(`${w} `),
      { polling: 'raf', timeout: 60000 },
      want,
    );
    momoFig.push(Date.now() - t0);
    await page.waitForFunction((w) => document.body.dataset.map === w, { polling: 'raf', timeout: 60000 }, want);
    maps.push(Date.now() - t0);
  }
  load.push(loadavg()[0]);
  // Long tasks on the main thread while the race runs, its first 8 s.
  await page.evaluate(() => {
    window.__long = [];
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.__long.push(Math.round(e.duration));
    }).observe({ type: 'longtask' });
  });
  // And the main thread's own work in them, which the machine's load does
  // not stretch as it does a task's length: its processor time (ThreadTime)
  // and the time its tasks took, per second.
  const metrics = async () =>
    Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((e) => [e.name, e.value]));
  const before = await metrics();
  const t0 = Date.now();
  // At the fastest speed (whole runs in slices); the page opens at the
  // experiment's pace.
  await page.select('.race-speed', '3');
  await page.click('.race-button');
  await new Promise((r) => setTimeout(r, 8000));
  const after = await metrics();
  const seconds = (Date.now() - t0) / 1000;
  const perSecond = (name) => Math.round((1000 * (after[name] - before[name])) / seconds);
  const mainThread = {
    cpuMsPerS: perSecond('ThreadTime'),
    taskMsPerS: perSecond('TaskDuration'),
    layoutMsPerS: perSecond('LayoutDuration'),
    styleMsPerS: perSecond('RecalcStyleDuration'),
    scriptMsPerS: perSecond('ScriptDuration'),
  };
  const long = await page.evaluate(() => window.__long);
  const runs8 = Number(await page.evaluate(() => document.body.dataset.raceRuns));
  // Then its memory: the JavaScript heap after a forced collection, and the
  // document's nodes, every 5 s while it goes on.
  const memory = [];
  for (let s = 0; s <= raceSeconds; s += 5) {
    if (s > 0) await new Promise((r) => setTimeout(r, 5000));
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map((e) => [e.name, e.value]));
    memory.push({
      runs: Number(await page.evaluate(() => document.body.dataset.raceRuns)),
      heapKB: Math.round(m.JSHeapUsedSize / 1024),
      nodes: m.Nodes,
    });
  }
  load.push(loadavg()[0]);
  await page.close();
  server.close();
  return {
    dir,
    figuresMs: fig,
    momoFiguresMs: momoFig,
    mapMs: maps,
    longTasksInFirst8s: long,
    mainThreadInFirst8s: mainThread,
    raceRunsIn8s: runs8,
    memory,
    loadAverage: load.map((l) => l.toFixed(2)),
  };
}

const servers = await Promise.all(dirs.map((dir) => serve({ dir, prefix })));
const loadBefore = loadavg()[0];
const first = await firstFigures(servers);
for (const [i, dir] of dirs.entries())
  console.log(JSON.stringify({ dir, ...first[i], loadAverage: [loadBefore.toFixed(2), loadavg()[0].toFixed(2)] }));
for (const s of servers) s.close();
if (!process.env.FIRST_ONLY) for (const dir of dirs) console.log(JSON.stringify(await measure(dir)));
await close();
