// The answer engine in WebAssembly, in node (benchmarks, not tests): the
// processor time of the calls the page makes when a point moves, for one or
// more builds of the engine side by side, rounds alternating, median of the
// rounds. Each round starts a fresh instance, so nothing is kept from the last.
//   figures, new Momotaro   the chain's pass over a run, then the restarts
//   figures, same Momotaro  another dog: the kept pass, only the restarts
//   map, new Momotaro       the pass and the restarts of every dog start
//   race                    runs of each mode a second, played whole
// Usage, in web/: npx vite-node bench/answer-engine-bench.mjs [answer.wasm…]
// (after make web; vite-node loads the page's TypeScript as vitest does;
// the builds without and with 128-bit SIMD in $NUMORA_BUILD_DIR, default
// build/, when none is given)
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { AnswerEngine } from '../src/answer/engine.ts';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');
const wasms =
  process.argv.length > 2
    ? process.argv.slice(2)
    : ['answer.wasm', 'answer-simd.wasm'].map((f) => join(buildDir, 'web/generated', f));

const ms = (f) => {
  const t0 = process.cpuUsage();
  const result = f();
  const t = process.cpuUsage(t0);
  return [(t.user + t.system) / 1000, result];
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const bytes = wasms.map((w) => readFileSync(w));
const times = wasms.map(() => ({ newMomo: [], sameMomo: [], map: [], race: [] }));
const raceRuns = 20000;
const raced = [];
const load = [loadavg()[0]];
const rounds = 5;
for (let round = 0; round < rounds; ++round) {
  for (let i = 0; i < wasms.length; ++i) {
    const e = await AnswerEngine.instantiate(bytes[i]);
    e.figures([0, 0], [1, 1]); // the first-meeting solves, made once and kept
    const [a, first] = ms(() => e.figures([4, 4], [6, 4]));
    const [b, second] = ms(() => e.figures([4, 4], [9, 2]));
    const [c] = ms(() => e.map([3, 3]));
    if (first.both.meetingsPerRun.toFixed(2) !== '9.44' || !(second.both.meetingsPerRun > 0))
      throw new Error('wrong figures');
    times[i].newMomo.push(a);
    times[i].sameMomo.push(b);
    times[i].map.push(c);
    const [d, slice] = ms(() => e.race([0, 1], 0, raceRuns, [4, 4], [6, 4]));
    times[i].race.push(d);
    const tallies = JSON.stringify(slice);
    if (raced.length && raced[0] !== tallies) throw new Error('the builds raced to different runs');
    raced.push(tallies);
  }
}
load.push(loadavg()[0]);
console.log(
  `load average ${load.map((l) => l.toFixed(2)).join(' → ')}; median of ${rounds} rounds, processor time in ms`,
);
console.log(
  '| build | figures, new Momotaro | figures, same Momotaro | map, new Momotaro | race, runs/s of each mode |',
);
console.log('|---|---|---|---|---|');
wasms.forEach((w, i) => {
  const t = times[i];
  const cell = (xs, base) => `${median(xs).toFixed(1)}${i > 0 ? ` (${(median(xs) / median(base)).toFixed(2)}×)` : ''}`;
  console.log(
    `| ${w} | ${cell(t.newMomo, times[0].newMomo)} | ${cell(t.sameMomo, times[0].sameMomo)} | ${cell(t.map, times[0].map)} | ` +
      `${Math.round((raceRuns / median(t.race)) * 1000)} (${cell(t.race, times[0].race)} ms) |`,
  );
});
