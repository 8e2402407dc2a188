// The answer's engine compiled to WebAssembly, driven through the worker's
// typed face, against the same C interface built natively: the same figures
// to the last bit for a table of starting points, the map, race slices and
// ticks.
import assert from 'node:assert/strict';
import { buildSync } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');

const wasmPath = process.env.NUMORA_ANSWER_WASM || join(webDir, 'generated/answer.wasm');
const referencePath = join(buildDir, 'web/answer/numora-answer-reference');
for (const p of [wasmPath, referencePath]) if (!existsSync(p)) throw new Error(`${p} is not built: run make web first`);

async function engine() {
  const out = join(mkdtempSync(join(tmpdir(), 'numora-answer-')), 'engine.mjs');
  buildSync({ entryPoints: [join(webDir, 'src/answer/engine.ts')], bundle: true, format: 'esm', platform: 'node', outfile: out, logLevel: 'error' });
  const { AnswerEngine } = await import(out);
  return AnswerEngine.instantiate(readFileSync(wasmPath));
}

function native(lines) {
  return execFileSync(referencePath, { input: lines.join('\n') + '\n', encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
}

// The defaults, corners, the same point, neighbours, far apart, both edges,
// and points outside the lattice (taken at its edge).
const pairs = [
  [[4, 4], [6, 4]], [[0, 0], [10, 10]], [[5, 5], [5, 5]], [[5, 5], [6, 6]], [[0, 10], [10, 0]],
  [[10, 10], [9, 9]], [[4, 4], [9, 2]], [[2, 7], [3, 1]], [[0, 0], [0, 1]], [[-3, 4], [6, 40]],
];

describe('answer engine in WebAssembly', () => {
  it('gives the native figures, comparison and sentence for every pair of points', async () => {
    const e = await engine();
    const expected = native(pairs.map(([m, d]) => `figures ${m[0]} ${m[1]} ${d[0]} ${d[1]}`));
    pairs.forEach(([m, d], i) => assert.deepEqual(e.figures(m, d), expected[i], `momo ${m}, dog ${d}`));
  });

  it('shows 9.44 and 6.14 for the defaults, and says searching together meets 1.54 times as often', async () => {
    const f = (await engine()).figures([4, 4], [6, 4]);
    assert.equal(f.both.meetingsPerRun.toFixed(2), '9.44');
    assert.equal(f.one.meetingsPerRun.toFixed(2), '6.14');
    assert.equal(f.sentence.times, '1.54');
    assert.match(f.sentence.perRun, /searching together meets %1 times/);
    assert.match(f.sentence.perStep, /^But counted per step walked, waiting/);
  });

  it('gives the native map for Momotaro at three places', async () => {
    const e = await engine();
    const places = [[4, 4], [0, 0], [10, 5]];
    const expected = native(places.map(([x, y]) => `map ${x} ${y}`));
    places.forEach((m, i) => {
      const got = e.map(m);
      assert.equal(got.cells.length, 121);
      assert.deepEqual(got, expected[i], `momo ${m}`);
    });
  });

  it('counts the same runs as the native build, whatever the slices', async () => {
    const e = await engine();
    const [whole] = native(['race 0 1 0 300 4 4 6 4']);
    assert.deepEqual(e.race([0, 1], 0, 300, [4, 4], [6, 4]), whole);
    // Three slices of 100 add up to the 300.
    const sum = { both: [], one: [], bothMore: 0, bothFewer: 0 };
    for (let first = 0; first < 300; first += 100) {
      const s = e.race([0, 1], first, 100, [4, 4], [6, 4]);
      for (const lane of ['both', 'one']) s[lane].forEach((n, c) => { sum[lane][c] = (sum[lane][c] ?? 0) + n; });
      sum.bothMore += s.bothMore;
      sum.bothFewer += s.bothFewer;
    }
    assert.deepEqual(sum.both, whole.both);
    assert.deepEqual(sum.one, whole.one);
    assert.equal(sum.bothMore, whole.bothMore);
    assert.equal(sum.bothFewer, whole.bothFewer);
    assert.equal(whole.both.reduce((a, b) => a + b, 0), 300);
  });

  it('chooses the native ticks', async () => {
    const e = await engine();
    const axes = [[0, 9.44, 5, 0], [0, 1234, 6, 1], [0.73, 1.61, 6, 0], [5, 5, 4, 0], [0, 3, 10, 1]];
    const expected = native(axes.map((a) => `ticks ${a.join(' ')}`));
    axes.forEach(([lo, hi, n, w], i) => assert.deepEqual(e.ticks(lo, hi, n, !!w), expected[i]));
  });
});
