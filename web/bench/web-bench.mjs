// The web version's figures (benchmarks, not tests): npx vite-node
// bench/web-bench.mjs in web/ after `make web` (vite-node loads the page's
// TypeScript core as vitest does). Prints a Markdown table for bench/README.md.
//  - one 180-s run of the core: WebAssembly in node against the native build,
//    side by side, rounds alternating, median of the rounds;
//  - the first load with 4× CPU throttling from a local server, fresh profile;
//  - the site's bytes compressed (gzip and brotli), the font apart;
//  - 10 s of walking: the timers' tick intervals and the long tasks.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

import { enter, sleep, startBrowser, startServer } from '../tests/browser.mjs';
import { distDir, loadCore, referencePath } from '../tests/support.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const rows = [];
const row = (what, figure) => {
  rows.push(`| ${what} | ${figure} |`);
};

// 1. The core.
{
  const core = await loadCore();
  const runs = 10000;
  const args = [0, 1, 43200, 1, [4, 4], [6, 4]];
  // Processor time on both sides: the machine may be shared.
  const wasmRun = () => {
    const t0 = process.cpuUsage();
    const m = core.playRuns(args[0], args[1], args[2], args[3], args[4], args[5], runs);
    const t = process.cpuUsage(t0);
    return { us: (t.user + t.system) / runs, m };
  };
  const nativeRun = () =>
    JSON.parse(
      execFileSync(referencePath, ['bench', String(runs), '0', '1', '43200', '1', '4', '4', '6', '4'], {
        encoding: 'utf8',
      }),
    );
  wasmRun();
  const wasm = [],
    native = [],
    ratios = [];
  for (let round = 0; round < 9; ++round) {
    const n = nativeRun();
    const w = wasmRun();
    if (w.m !== n.meetings) throw new Error('the two builds disagree');
    native.push(n.microsecondsPerRun);
    wasm.push(w.us);
    ratios.push(w.us / n.microsecondsPerRun);
  }
  row('one 180-s run, both searching: native (g++ -O2), processor time', `${median(native).toFixed(2)} µs`);
  row(
    'one 180-s run, both searching: WebAssembly in node 20 (clang 22 -O3 -flto), processor time',
    `${median(wasm).toFixed(2)} µs`,
  );
  row(
    'WebAssembly / native, median of 9 alternating rounds',
    `${median(ratios).toFixed(2)}× (rounds ${ratios.map((r) => r.toFixed(2)).join(', ')})`,
  );
}

// 2. Bytes.
{
  const files = readdirSync(distDir, { recursive: true }).filter(
    (f) => statSync(join(distDir, f)).isFile() && f !== 'numora.html',
  );
  let gz = 0,
    br = 0,
    fontRaw = 0,
    raw = 0;
  for (const f of files) {
    const bytes = readFileSync(join(distDir, f));
    if (f.endsWith('.woff2')) {
      fontRaw += bytes.length;
      continue;
    }
    if (f.endsWith('.txt')) continue; // the font's licence, never downloaded by the page
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
    br += brotliCompressSync(bytes).length;
  }
  row(
    'site without the font (page, script, style, core, cues, icons, manifest, worker)',
    `${(raw / 1024).toFixed(1)} KB; gzip ${(gz / 1024).toFixed(1)} KB, brotli ${(br / 1024).toFixed(1)} KB`,
  );
  row('font subset (woff2, already compressed)', `${(fontRaw / 1024).toFixed(1)} KB`);
  row(
    'numora.html, everything inlined, the answer screen with its engine and workers included',
    `${(statSync(join(distDir, 'numora.html')).size / 1024).toFixed(1)} KB; gzip ${(gzipSync(readFileSync(join(distDir, 'numora.html'))).length / 1024).toFixed(1)} KB`,
  );
}

// 3. First load, 4× CPU throttling, fresh profile; then 10 s of walking.
{
  const { browser, close } = await startBrowser();
  const { server, url } = await startServer();
  for (const throttle of [1, 4]) {
    const loads = [];
    for (let i = 0; i < 5; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 482, height: 375 });
      await page.emulateCPUThrottling(throttle);
      await page.goto(url);
      await page.waitForSelector('html[data-ready]');
      loads.push(await page.evaluate(() => performance.getEntriesByName('numora-ready')[0].startTime));
      await context.close();
    }
    row(
      `first load to a usable screen, ${throttle === 1 ? 'no' : `${throttle}×`} CPU throttling, local server, empty cache (median of 5)`,
      `${median(loads).toFixed(0)} ms (${loads.map((l) => l.toFixed(0)).join(', ')})`,
    );
  }
  row(
    'load average of the machine during the measurement (2 cores)',
    loadavg()
      .map((l) => l.toFixed(1))
      .join(', '),
  );

  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push(e.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  await page.setViewport({ width: 482, height: 375 });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  await enter(page, 'Command2', ['4', '4', '6', '4']);
  await page.evaluate(() => {
    window.longTasks.length = 0;
  });
  await page.click('#Form1-Command5');
  await sleep(10000);
  const stats = await page.evaluate(() => ({
    t1: window.numora.timers.Timer1.stats,
    t2: window.numora.timers.Timer2.stats,
    long: window.longTasks,
  }));
  for (const [name, s] of [
    ['Timer1', stats.t1],
    ['Timer2', stats.t2],
  ]) {
    const iv = s.intervals;
    const mean = iv.reduce((a, b) => a + b, 0) / iv.length;
    row(
      `${name} tick intervals over 10 s in headless Chromium (${s.ticks} ticks)`,
      `mean ${mean.toFixed(1)} ms, median ${median(iv).toFixed(1)}, 95th percentile ${pct(iv, 0.95).toFixed(1)}, min ${Math.min(...iv).toFixed(1)}, max ${Math.max(...iv).toFixed(1)}; ${s.missed} missed`,
    );
  }
  row(
    'long tasks (> 50 ms) while walking for 10 s',
    stats.long.length ? `${stats.long.length}, longest ${Math.max(...stats.long).toFixed(0)} ms` : 'none',
  );
  await close();
  server.close();
}

console.log('| Measure | Figure |\n|---|---|');
console.log(rows.join('\n'));
