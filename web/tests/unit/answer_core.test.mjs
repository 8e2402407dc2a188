// The answer's engine compiled to WebAssembly, driven through the worker's
// typed face, against the same C interface built natively: the same figures
// to the last bit for a table of starting points, the map, race slices and
// ticks; and the class's files read to the same rows or refusals as the
// lab's own table of files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import { AnswerEngine } from '../../src/answer/engine.ts';
import { hasSimd128 } from '../../src/shared/wasm.ts';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');

const wasmPath = process.env.NUMORA_ANSWER_WASM || join(buildDir, 'web/generated/answer.wasm');
const referencePath = join(buildDir, 'web/answer_module/numora-answer-reference');
for (const p of [wasmPath, referencePath]) if (!existsSync(p)) throw new Error(`${p} is not built: run make web first`);

async function engine() {
  return AnswerEngine.instantiate(readFileSync(wasmPath));
}

function native(lines) {
  return execFileSync(referencePath, { input: lines.join('\n') + '\n', encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((l) => JSON.parse(l));
}

// The defaults, corners, the same point, neighbours, far apart, both edges,
// and points outside the lattice (taken at its edge).
const pairs = [
  [
    [4, 4],
    [6, 4],
  ],
  [
    [0, 0],
    [10, 10],
  ],
  [
    [5, 5],
    [5, 5],
  ],
  [
    [5, 5],
    [6, 6],
  ],
  [
    [0, 10],
    [10, 0],
  ],
  [
    [10, 10],
    [9, 9],
  ],
  [
    [4, 4],
    [9, 2],
  ],
  [
    [2, 7],
    [3, 1],
  ],
  [
    [0, 0],
    [0, 1],
  ],
  [
    [-3, 4],
    [6, 40],
  ],
];

describe('answer engine in WebAssembly', () => {
  it('gives the native figures, comparison and sentence for every pair of points', async () => {
    const e = await engine();
    const expected = native(pairs.map(([m, d]) => `figures ${m[0]} ${m[1]} ${d[0]} ${d[1]}`));
    pairs.forEach(([m, d], i) =>
      assert.deepEqual(e.figures(m, d), expected[i], `momo ${m.join(',')}, dog ${d.join(',')}`),
    );
  });

  it("shows 9.44 and 6.14 for the defaults, the seconds to the first meeting, and takes the date's side by the clock", async () => {
    const f = (await engine()).figures([4, 4], [6, 4]);
    assert.equal(f.both.meetingsPerRun.toFixed(2), '9.44');
    assert.equal(f.one.meetingsPerRun.toFixed(2), '6.14');
    assert.equal(f.sentence.secondsBoth, '19.5');
    assert.equal(f.sentence.secondsOne, '30.2');
    assert.equal(f.both.expectedSecondsToMeet.toFixed(1), '19.5');
    assert.equal(f.one.expectedSecondsToMeet.toFixed(1), '30.2');
    assert.match(f.sentence.clock, /searching together meets sooner.*%1 s.*%2 s.*the date's side/);
    assert.match(f.sentence.effort, /counting the steps of both walkers together, waiting needs fewer/);
    assert.equal(f.why.length, 3);
  });

  // The rule in WebAssembly for a table of positions: by the clock searching
  // together wins from every pair; by effort it depends on where Momotaro,
  // who waits, stands (a near tie in steps included).
  const rule = [
    { name: 'defaults', momo: [4, 4], dog: [6, 4], fewerSteps: 'one' },
    { name: 'centre', momo: [5, 5], dog: [0, 0], fewerSteps: 'one' },
    { name: 'corners', momo: [0, 0], dog: [10, 10], fewerSteps: 'both' },
    { name: 'edge', momo: [5, 0], dog: [5, 10], fewerSteps: 'both' },
    { name: 'near the edge', momo: [4, 1], dog: [2, 9], fewerSteps: 'one' },
    // Steps within 1 % are about as many: a difference no class could see.
    { name: 'near tie', momo: [2, 2], dog: [4, 5], fewerSteps: 'equal' },
    { name: 'near tie, the dog far', momo: [2, 2], dog: [8, 8], fewerSteps: 'equal' },
    { name: 'just over 1 %, waiting', momo: [2, 2], dog: [2, 8], fewerSteps: 'one' },
    { name: 'just over 1 %, together', momo: [3, 1], dog: [7, 0], fewerSteps: 'both' },
  ];
  it('chooses the conclusion as the native rule does for corners, edges, the centre and a near tie', async () => {
    const e = await engine();
    const expected = native(rule.map(({ momo: m, dog: d }) => `figures ${m[0]} ${m[1]} ${d[0]} ${d[1]}`));
    rule.forEach(({ name, momo, dog, fewerSteps }, i) => {
      const f = e.figures(momo, dog);
      assert.deepEqual(f.sentence, expected[i].sentence, name);
      assert.equal(f.sentence.clockCase, 'both', name);
      assert.equal(f.sentence.side, 'date', name);
      assert.equal(f.sentence.fewerSteps, fewerSteps, name);
      assert.equal(f.sentence.secondsBoth, f.both.expectedSecondsToMeet.toFixed(1), name);
      assert.equal(f.sentence.stepsOne, f.one.expectedStepsToMeet.toFixed(1), name);
    });
  });

  it('gives the native map for Momotaro at three places', async () => {
    const e = await engine();
    const places = [
      [4, 4],
      [0, 0],
      [10, 5],
    ];
    const expected = native(places.map(([x, y]) => `map ${x} ${y}`));
    places.forEach((m, i) => {
      const got = e.map(m);
      assert.equal(got.cells.length, 121);
      assert.deepEqual(got, expected[i], `momo ${m.join(',')}`);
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
      for (const lane of ['both', 'one'])
        s[lane].forEach((n, c) => {
          sum[lane][c] = (sum[lane][c] ?? 0) + n;
        });
      sum.bothMore += s.bothMore;
      sum.bothFewer += s.bothFewer;
    }
    assert.deepEqual(sum.both, whole.both);
    assert.deepEqual(sum.one, whole.one);
    assert.equal(sum.bothMore, whole.bothMore);
    assert.equal(sum.bothFewer, whole.bothFewer);
    // The engine keeps the same tally of the slices, and starts afresh for another race.
    assert.deepEqual(e.raceTally(), whole);
    const other = e.race([0, 2], 0, 40, [4, 4], [6, 4]);
    assert.deepEqual(e.raceTally(), other);
    assert.equal(
      whole.both.reduce((a, b) => a + b, 0),
      300,
    );
  });

  it('plays the race at a watched pace by the clock handed in, to the same runs as the whole-run slices', async () => {
    const e = await engine();
    const seed = [3, 7],
      momo = [4, 4],
      dog = [6, 4];
    // The clock the page would hand in, and the same calls for the native build.
    const calls = [
      [0, 0, 0, true],
      [0, 0, 1000, false],
      [0, 0, 1600, false],
      [0, 2, 1600, true],
    ];
    for (let now = 2600; now <= 60000; now += 1000) calls.push([null, 2, now, false]);
    const sum = { runs: 0, both: [], one: [], bothMore: 0, bothFewer: 0 };
    const seen = [];
    const lines = [];
    for (const call of calls) {
      const run = call[0] ?? sum.runs;
      const [, speed, now, resumed] = call;
      const got = e.watchRace(seed, run, speed, now, resumed, momo, dog);
      lines.push(
        `watch ${seed.join(' ')} ${run} ${speed} ${now} ${resumed ? 1 : 0} ${momo.join(' ')} ${dog.join(' ')}`,
      );
      seen.push(got);
      sum.runs += got.runs;
      for (const lane of ['both', 'one'])
        got[lane].forEach((n, c) => {
          sum[lane][c] = (sum[lane][c] ?? 0) + n;
        });
      sum.bothMore += got.bothMore;
      sum.bothFewer += got.bothFewer;
      assert.equal(got.run, sum.runs, 'the run under way follows the runs counted');
    }
    assert.deepEqual(seen, native(lines), 'the native build plays the same steps');
    // Both lanes stand on the starting points, then five steps of 0.2 s in the
    // first second; the 600 ms after owe three more; a resumed call owes none.
    assert.deepEqual(seen[0].lanes, [
      [4, 4, 6, 4, 0, 0],
      [4, 4, 6, 4, 0, 0],
    ]);
    assert.deepEqual(
      seen[1].lanes.map((l) => l[4]),
      [1, 1],
    );
    assert.notDeepEqual(seen[1].lanes, seen[0].lanes, 'the walkers moved');
    assert.deepEqual(
      seen[2].lanes.map((l) => l[4]).map((t) => t.toFixed(1)),
      ['1.6', '1.6'],
    );
    assert.deepEqual(seen[3].lanes, seen[2].lanes);
    // At a hundred times the pace, whole runs end; they are the runs the
    // fastest speed plays as runs 0, 1, …
    assert.ok(sum.runs >= 20, `${sum.runs} runs`);
    const whole = e.race(seed, 0, sum.runs, momo, dog);
    assert.deepEqual(sum.both, whole.both);
    assert.deepEqual(sum.one, whole.one);
    assert.equal(sum.bothMore, whole.bothMore);
    assert.equal(sum.bothFewer, whole.bothFewer);
    // A page held up for an hour plays at most a thousand steps, not the hour.
    const late = e.watchRace(seed, sum.runs, 2, 60000 + 3600e3, false, momo, dog);
    assert.ok(late.runs <= 2, `${late.runs} runs after an hour's gap`);
    // A run asked for anew starts from the starting points.
    assert.deepEqual(e.watchRace(seed, 0, 0, 0, false, momo, dog).lanes, seen[0].lanes);
  });

  it('chooses the native ticks', async () => {
    const e = await engine();
    const axes = [
      [0, 9.44, 5, 0],
      [0, 1234, 6, 1],
      [0.73, 1.61, 6, 0],
      [5, 5, 4, 0],
      [0, 3, 10, 1],
    ];
    const expected = native(axes.map((a) => `ticks ${a.join(' ')}`));
    axes.forEach(([lo, hi, n, w], i) => assert.deepEqual(e.ticks(lo, hi, n, !!w), expected[i]));
  });

  it("draws a map another engine computed as that engine does, and gives the class's means and counts", async () => {
    const [worker, page] = [await engine(), await engine()];
    const size = { width: 400, height: 520, fontSize: 18 };
    // The kept cells are drawn, not cells of its own: a changed cell shows.
    const changed = worker.map([2, 3]);
    changed.cells[60] = [changed.cells[60][1], ...changed.cells[60].slice(1)];
    page.keepMap(changed);
    assert.notEqual(page.chartMap([2, 3], [5, 5], size), worker.chartMap([2, 3], [5, 5], size));
    page.keepMap(worker.map([2, 3]));
    const drawn = page.chartMap([2, 3], [5, 5], size);
    assert.equal(drawn, worker.chartMap([2, 3], [5, 5], size));
    assert.deepEqual(
      page.chartMapPoint(
        ...drawn
          .match(/data-plot="([\d.]+) ([\d.]+)/)
          .slice(1)
          .map(Number),
      ),
      [0, 0],
    );
    for (const rows of [
      [],
      [
        [3, null],
        [null, null],
        [4, 7],
      ],
    ]) {
      const m = page.classMeans(rows);
      const counts = (lane) => rows.map((r) => r[lane]).filter((c) => c !== null);
      const mean = (c) => (c.length ? c.reduce((a, b) => a + b, 0) / c.length : null);
      const { runs, ...means } = m;
      assert.deepEqual(means, {
        both: mean(counts(0)),
        one: mean(counts(1)),
        bothCounts: counts(0),
        oneCounts: counts(1),
      });
      assert.equal(runs.both.runs, counts(0).length);
    }
  });

  // The class's distribution against the theory's, for a table of class
  // inputs: none, one run, thirty students (one of them with one mode only),
  // a class of 200. In WebAssembly as natively: the relative frequencies, n,
  // the means and the class's own pairs; the exact distribution of each mode
  // (summing to 1, its mean the exact meetings per run), the paired share
  // from it; and the chart of both, the same SVG from both builds.
  const thirty = Array.from({ length: 30 }, (_, i) => [6 + (i % 8), i === 4 ? null : 3 + (i % 7)]);
  const classes = [
    { name: 'none', rows: [] },
    { name: 'one run', rows: [[9, null]] },
    { name: 'thirty', rows: thirty },
    { name: 'two hundred', rows: Array.from({ length: 200 }, (_, i) => [5 + (i % 10), 2 + (i % 9)]) },
  ];
  it("reads the class's runs in relative frequency against the exact distribution, as the native build does", async () => {
    const e = await engine();
    const [share] = native(['share 4 4 6 4']);
    const ours = e.pairedShare([4, 4], [6, 4]);
    // The same chances to 1e-12: the transform's sines and cosines come from each build's own maths library.
    for (const mode of ['both', 'one']) {
      assert.equal(ours.exact[mode].length, share.exact[mode].length, mode);
      ours.exact[mode].forEach((c, k) => assert.ok(Math.abs(c - share.exact[mode][k]) < 1e-12, `${mode} ${k}`));
    }
    assert.ok(Math.abs(ours.exact.oneAsOftenOrMore - share.exact.oneAsOftenOrMore) < 1e-12);
    const f = e.figures([4, 4], [6, 4]);
    for (const [mode, chances] of /** @type {['both' | 'one', number[]][]} */ ([
      ['both', ours.exact.both],
      ['one', ours.exact.one],
    ])) {
      assert.ok(Math.abs(chances.reduce((a, b) => a + b, 0) - 1) < 1e-9, mode);
      const mean = chances.reduce((a, c, k) => a + k * c, 0);
      assert.ok(Math.abs(mean - f[mode].meetingsPerRun) < 1e-9, `${mode}: ${mean}`);
    }
    // The share from the distributions, and the 3000 simulated pairs within four standard errors of it.
    const p = ours.exact.oneAsOftenOrMore;
    assert.ok(Math.abs(ours.oneAsOftenOrMore - p) < 4 * Math.sqrt((p * (1 - p)) / ours.pairs), `${p}`);
    const theory = {
      both: ours.exact.both,
      one: ours.exact.one,
      expected: [f.both.meetingsPerRun, f.one.meetingsPerRun],
      share: p,
      exact: true,
    };
    const size = { width: 640, height: 520, fontSize: 16 };
    // The class's runs and the theory as the engine reads them (the handout's classRuns).
    const classRuns = (rows) => ({
      theoryBoth: theory.both,
      theoryOne: theory.one,
      expected: theory.expected,
      theoryShare: theory.share,
      theoryExact: true,
      rows,
    });
    for (const { name, rows } of classes) {
      const cells = rows.flatMap(([b, o]) => [b ?? -1, o ?? -1]).join(' ');
      const [means, svg] = native([
        `classmeans ${cells}`,
        `chartclass ${Buffer.from(JSON.stringify(classRuns(rows))).toString('hex')} ${size.width} ${size.height} ${size.fontSize}`,
      ]);
      const { runs } = e.classMeans(rows);
      assert.deepEqual(runs, means.runs, name);
      for (const [lane, mode] of [
        [0, 'both'],
        [1, 'one'],
      ]) {
        const counts = rows.map((r) => r[lane]).filter((c) => c !== null);
        assert.equal(runs[mode].runs, counts.length, name);
        if (counts.length === 0) {
          assert.deepEqual(runs[mode].relative, [], name);
          assert.equal(runs[mode].mean, null, name);
          continue;
        }
        assert.equal(runs[mode].mean, counts.reduce((a, b) => a + b, 0) / counts.length, name);
        runs[mode].relative.forEach((share, k) =>
          assert.equal(share, counts.filter((c) => c === k).length / counts.length, `${name} ${mode} ${k}`),
        );
      }
      const pairs = rows.filter(([b, o]) => b !== null && o !== null);
      assert.equal(runs.pairs, pairs.length, name);
      assert.equal(
        runs.oneAsOftenOrMore,
        pairs.length ? pairs.filter(([b, o]) => o >= b).length / pairs.length : null,
        name,
      );
      const drawn = e.chartClass(rows, theory, size);
      assert.equal(drawn, svg, name);
      // The n of each mode in its panel's title, the pairs' share under them.
      assert.match(drawn, runs.both.runs ? new RegExp(`${runs.both.runs} runs of the class`) : /no runs of the class/);
      assert.equal(drawn.includes(`The class's ${runs.pairs} pairs`), runs.pairs > 0, name);
    }
  });

  it('describes the one-page handout as the native build does, with the class only when it has runs', async () => {
    const e = await engine();
    const base = {
      title: 'ヌモラ実験 — 答え合わせ',
      classAndDate: 'クラス ＿＿＿＿　1月14日',
      nameLabel: '名前',
      points: '初期位置：桃太郎 (4, 4)、犬 (6, 4)',
      bars: [9.44, 6.14],
      barsTitle: '答え',
      ratio: '比は 1.54 です。',
      table: [
        ['', '２人が動くとき', '１人が動くとき'],
        ['最初に会うまでの時間', '19.5', '30.2'],
      ],
      conclusionTitle: 'まとめ',
      conclusion: '時間で比べると、「２人が動くとき」の方が早く会えます。',
      link: '5.14 × 1,800 ÷ 1000 ≈ 9.3 回',
      whyTitle: 'なぜそうなるのか',
      why: ['実験 1 回あたりでは……'],
      rulesTitle: '決まり',
      rules: ['0.2 秒ごとに 1 歩進みます。'],
      question: 'どちらの味方をしますか。その理由は',
    };
    const share = e.pairedShare([4, 4], [6, 4]);
    const page = { width: 680, height: 1009, fontSize: 13.3 };
    for (const { name, rows } of classes) {
      const f = {
        ...base,
        classRuns: {
          theoryBoth: share.exact.both,
          theoryOne: share.exact.one,
          theoryExact: true,
          expected: [9.44, 6.14],
          theoryShare: share.exact.oneAsOftenOrMore,
          rows,
        },
      };
      const json = JSON.stringify(f);
      const [svg] = native([
        `handout ${Buffer.from(json).toString('hex')} ${page.width} ${page.height} ${page.fontSize}`,
      ]);
      const drawn = e.chartHandout(f, page);
      assert.equal(drawn, svg, name);
      for (const text of [base.question, base.conclusion, '9.44', '6.14']) assert.ok(drawn.includes(text), name);
      // No empty chart: the class's chart only with the class's runs.
      assert.equal(drawn.includes('relative frequency'), rows.length > 0, name);
      // Everything inside the page.
      for (const [, x, y] of drawn.matchAll(/<text x="([-\d.]+)" y="([-\d.]+)"/g)) {
        assert.ok(Number(x) >= -0.5 && Number(y) <= page.height + 0.5, `${name}: ${x} ${y}`);
      }
    }
  });

  it('describes the three charts to the same SVG as the native build, in either language, and reads the map by its grid', async () => {
    const e = await engine();
    const hexOf = (text) => (text === '' ? '-' : Buffer.from(text, 'utf8').toString('hex'));
    const sources = e.chartSources();
    assert.deepEqual(sources, native(['chartsources'])[0]);
    assert.ok(sources.includes('expected value') && sources.length > 10);
    const small = { width: 360, height: 240, fontSize: 12 };
    const wide = { width: 720, height: 420, fontSize: 20 };
    // Defaults, one still computed, a tie, six-digit counts; no class rows, class rows, no runs yet.
    /** @type {[number, number, { width: number; height: number; fontSize: number }][]} */
    const bars = [
      [9.44, 6.14, small],
      [NaN, 6.14, wide],
      [3, 3, small],
      [123456.5, 0.25, wide],
    ];
    const histograms = [
      [{ runsBoth: [0, 2, 5, 3], runsOne: [1, 4, 4, 1], expected: [2.1, 1.5], classBoth: [], classOne: [] }, small],
      [
        { runsBoth: [120000, 340000], runsOne: [460000], expected: [NaN, 0.4], classBoth: [0, 3, 1], classOne: [2] },
        wide,
      ],
      [{ runsBoth: [], runsOne: [], classBoth: [4, 4, 5], classOne: [1, 0, 2] }, small],
    ];
    const maps = [
      [[4, 4], [6, 4], wide],
      [[0, 0], [10, 10], small],
      [[5, 5], [5, 5], wide],
    ];
    const japanese = sources.map((w, i) => (i % 3 === 0 ? '' : `語${i} ${w}`));
    const calls = [];
    const ours = [];
    for (const words of [sources.map(() => ''), japanese]) {
      calls.push(`chartwords ${hexOf(words.join('\n'))}`);
      ours.push((e.chartWords(words), null));
      for (const [both, one, size] of bars) {
        calls.push(`bars ${both} ${one} ${size.width} ${size.height} ${size.fontSize}`);
        ours.push(e.chartBars(both, one, size));
      }
      for (const [f, size] of histograms) {
        const input = { runsBoth: f.runsBoth, runsOne: f.runsOne, classBoth: f.classBoth, classOne: f.classOne };
        if (f.expected) input.expected = f.expected.map((v) => (Number.isNaN(v) ? null : v));
        calls.push(`histogram ${hexOf(JSON.stringify(input))} ${size.width} ${size.height} ${size.fontSize}`);
        ours.push(e.chartHistogram(f, size));
      }
      for (const [momo, dog, size] of maps) {
        calls.push(`chartmap ${momo.join(' ')} ${dog.join(' ')} ${size.width} ${size.height} ${size.fontSize}`);
        const svg = e.chartMap(momo, dog, size);
        ours.push(svg);
        const [left, top, w, h] = /data-plot="([^"]+)"/.exec(svg)[1].split(' ').map(Number);
        // Each corner cell's middle, the centre, and just outside the grid.
        for (const [fx, fy] of [
          [0.5 / 11, 0.5 / 11],
          [10.5 / 11, 10.5 / 11],
          [0.5, 0.5],
          [-0.05, 0.5],
          [0.5, 1.05],
        ]) {
          calls.push(`mappoint ${left + fx * w} ${top + fy * h}`);
          ours.push(e.chartMapPoint(left + fx * w, top + fy * h));
        }
      }
    }
    const expected = native(calls);
    assert.equal(ours.length, expected.length);
    ours.forEach((o, i) => assert.deepEqual(o, expected[i], calls[i]));
    // The words reach the SVG, and the grid's corners are the lattice's corners.
    assert.ok(ours.some((o) => typeof o === 'string' && o.includes('語')));
    const points = calls.flatMap((c, i) => (c.startsWith('mappoint') ? [ours[i]] : []));
    const corners = [[0, 0], [10, 10], [5, 5], null, null];
    assert.deepEqual(
      points,
      [...Array(2 * maps.length)].flatMap(() => corners),
    );
  });

  // The lab's table of class files (tests/class_data/class_table_test.cpp), file
  // by file: text, the columns chosen (if any) and the outcome it expects.
  const manyRows = (n) => 'both,dog_only\n' + '1,2\n'.repeat(n);
  const labExport = '\uFEFF２人が動くとき,１人が動くとき\r\n3,5\r\n,0\r\n32767,\r\n';
  /** @type {[string, string, { both: number; one: number; header: boolean } | null, string, (number | null)[][], number?, string?][]} */
  const files = [
    [
      "lab's export",
      labExport,
      null,
      'none',
      [
        [3, 5],
        [null, 0],
        [32767, null],
      ],
    ],
    ['old header, Windows line ends', 'both,dog_only\r\n7,8\r\n\r\n', null, 'none', [[7, 8]]],
    [
      'old header, old Mac line ends',
      'both,dog_only\r7,8\r9,\r',
      null,
      'none',
      [
        [7, 8],
        [9, null],
      ],
    ],
    [
      'Japanese headers with a group column',
      '班,２人が動くとき,１人が動くとき\n1,7,5\n2,９,４\n3,,6\n',
      null,
      'none',
      [
        [7, 5],
        [9, 4],
        [null, 6],
      ],
    ],
    [
      'headers in half-width, columns swapped',
      '1人が動くとき,メモ,2人が動くとき\n4,晴れ,10\n',
      null,
      'none',
      [[10, 4]],
    ],
    [
      'Google Forms export',
      'タイムスタンプ,名前,２人が動くときのヌモラ回数,１人が動くときのヌモラ回数\n' +
        '2026/12/01 10:00:00,山田,8,6\n"2026/12/01 10:01:00","佐藤, 花子","１１"," ７ "\n',
      null,
      'none',
      [
        [8, 6],
        [11, 7],
      ],
    ],
    [
      'tab-separated',
      '班\t２人が動くとき\t１人が動くとき\n1\t3\t4\n2\t\t5\n',
      null,
      'none',
      [
        [3, 4],
        [null, 5],
      ],
    ],
    ['byte-order mark and ideographic spaces', '\uFEFFboth,dog_only\n\u30005\u3000,6\n', null, 'none', [[5, 6]]],
    [
      'quoted cell over two lines',
      '名前,２人,１人\n"a,\nb""c",3,4\n5th,6,7\n',
      null,
      'none',
      [
        [3, 4],
        [6, 7],
      ],
    ],
    ['rows with both counts empty are skipped', 'both,dog_only\n,\n1,2\n , \n', null, 'none', [[1, 2]]],
    ['a short row reads as empty cells', '班,２人,１人\n1,5\n', null, 'none', [[5, null]]],
    ['exactly the row limit', manyRows(1000), null, 'none', Array.from({ length: 1000 }, () => [1, 2])],
    ['chosen columns with names', 'a,b,c\nx,1,2\n', { both: 2, one: 1, header: true }, 'none', [[2, 1]]],
    [
      'chosen columns without names',
      '1,2\n3,4\n',
      { both: 0, one: 1, header: false },
      'none',
      [
        [1, 2],
        [3, 4],
      ],
    ],
    ['unnamed columns need a choice', 'a,b\n1,2\n', null, 'needsColumns', []],
    ['a name twice needs a choice', '２人,２人が動くとき,１人\n1,2,3\n', null, 'needsColumns', []],
    ['headerless numbers need a choice', '1,2\n3,4\n', null, 'needsColumns', []],
    ['one column', 'count\n3\n4\n', null, 'oneColumn', []],
    ['empty', '', null, 'empty', []],
    ['blank lines only', '\uFEFF\n \r\n,\n', null, 'empty', []],
    ['chosen column not in the file', 'a,b\n1,2\n', { both: 0, one: 5, header: true }, 'badColumn', []],
    ['the same column twice', 'a,b\n1,2\n', { both: 1, one: 1, header: true }, 'badColumn', []],
    ['unclosed quote', 'both,dog_only\n1,2\n"3,4\n5,6\n', null, 'unclosedQuote', [], 3],
    ['blank inside a count', 'both,dog_only\n1 2,3\n', null, 'badCell', [], 2, '1 2'],
    ['tab inside a quoted count', 'both,dog_only\n"1\t2",3\n', null, 'badCell', [], 2, '1\t2'],
    ['a placeholder in a cell', 'both,dog_only\n1,2\n%1,3\n', null, 'badCell', [], 3, '%1'],
    ['negative', 'both,dog_only\n-1,2\n', null, 'badCell', [], 2, '-1'],
    ["over the count's limit", 'both,dog_only\n32768,2\n', null, 'badCell', [], 2, '32768'],
    ['decimal', 'both,dog_only\n3.5,2\n', null, 'badCell', [], 2, '3.5'],
    ['words', 'both,dog_only\n多い,2\n', null, 'badCell', [], 2, '多い'],
    ['line counted after a quoted line break', '名前,２人,１人\n"a\nb",x,4\n', null, 'badCell', [], 2, 'x'],
    ['one row over the limit', manyRows(1001), null, 'tooManyRows', []],
    ['too large', ','.repeat((1 << 20) + 1), null, 'tooLarge', []],
  ];
  const hex = (text) => (text === '' ? '-' : Buffer.from(text, 'utf8').toString('hex'));

  it("reads the lab's table of class files to the lab's rows and refusals, as the native build does", async () => {
    const e = await engine();
    const expected = native(
      files.map(([, text, c]) => `class ${hex(text)} ${c ? `${c.both} ${c.one} ${c.header ? 1 : 0}` : '-1 -1 0'}`),
    );
    files.forEach(([name, text, chosen, error, rows, line, cell], i) => {
      const got = e.classTable(text, chosen ?? undefined);
      assert.deepEqual(got, expected[i], name);
      assert.equal(got.error, error, name);
      assert.deepEqual(got.rows, rows, name);
      if (line !== undefined) assert.equal(got.line, line, name);
      if (cell !== undefined) assert.equal(got.cell, cell, name);
    });
  });

  it('reads typed cells as the native build does: either width of digits and nothing else', async () => {
    const e = await engine();
    const cells = [
      '',
      '  ',
      '０',
      '１２',
      '1２',
      ' 007 ',
      '32767',
      '32768',
      '99999999999999999999',
      '1 2',
      '+3',
      '３回',
      '\u3000４\u3000',
    ];
    const expected = native(cells.map((c) => `cell ${hex(c)}`));
    cells.forEach((c, i) => assert.deepEqual(e.countCell(c), expected[i], JSON.stringify(c)));
    assert.deepEqual(e.countCell('１２'), { kind: 'count', count: 12, shown: '' });
    assert.equal(e.countCell('３回').kind, 'refused');
  });

  it("pastes spreadsheet cells by the lab's rule, as the native build does", async () => {
    const e = await engine();
    const two = [
      [1, 2],
      [3, 4],
    ];
    /** @type {[string, number, number, string, string, (number | null)[][]][]} */
    const pastes = [
      [
        'rows from the first cell, added below',
        1,
        0,
        '5\t6\r\n7\t8\r\n',
        'pasted',
        [
          [1, 2],
          [5, 6],
          [7, 8],
        ],
      ],
      [
        'from the second cell, one column; an empty line empties',
        0,
        1,
        '５\n\n8',
        'pasted',
        [
          [1, 5],
          [3, null],
          [null, 8],
        ],
      ],
      ['from the second cell, more cells than the table has: the chooser', 0, 1, '５\t6\t7\n\n8', 'needsColumns', []],
      ['a word refuses the whole paste', 0, 0, '5\t6\n 多い \t7', 'badCell', []],
      ['past the last row', 0, 0, '1\t1\n'.repeat(1001), 'tooManyRows', []],
    ];
    const cells = two.flat().join(' ');
    const expected = native(pastes.map(([, top, left, text]) => `paste ${top} ${left} ${hex(text)} ${cells}`));
    pastes.forEach(([name, top, left, text, outcome, rows], i) => {
      const got = e.paste(two, top, left, text);
      assert.deepEqual(got, expected[i], name);
      assert.equal(got.outcome, outcome, name);
      assert.deepEqual(got.rows, rows, name);
    });
    assert.equal(e.paste(two, 0, 0, '5\t6\n 多い \t7').cell, '多い');
  });

  // The shared table of kept texts (tests/data/kept_rows.json), which the
  // native core's test reads too: whole and damaged as tabs, hand edits and
  // cut writes leave them, every readable row kept and the rest counted.
  it('reads the shared table of kept texts as far as it can, as the native build does', async () => {
    const e = await engine();
    const { cases } = JSON.parse(readFileSync(join(webDir, '../tests/data/kept_rows.json'), 'utf8'));
    assert.ok(cases.length > 30);
    const expand = (list, one) =>
      list.flatMap((p) => (p.times === undefined ? [one(p)] : Array(p.times).fill(p.repeat)));
    const textOf = (t) => (typeof t === 'string' ? t : expand(t, (p) => p).join(''));
    const texts = cases.map((c) => textOf(c.text));
    const expected = native(texts.map((t) => `kept ${hex(t)}`));
    cases.forEach((c, i) => {
      const got = e.keptClass(texts[i]);
      assert.deepEqual(got, expected[i], c.name);
      const k = got[c.under ?? 'rows'];
      const want = c.expect;
      assert.deepEqual(
        k,
        {
          rows: expand(want.rows ?? [], (r) => r),
          unreadable: want.unreadable ?? 0,
          unreadableAt: want.unreadableAt ?? [],
          overLimit: want.overLimit ?? 0,
          entries: k.rows.length + (want.unreadable ?? 0) + (want.overLimit ?? 0),
          statedCount: want.statedCount ?? null,
          found: want.found ?? true,
          cut: want.cut ?? false,
          broken: want.broken ?? false,
          blank: want.blank ?? false,
          damaged: want.damaged ?? false,
        },
        c.name,
      );
    });
  });

  // The shared table of class inputs (tests/data/class_inputs.json), which the
  // native core's test reads too: files and pastes to their rows, the
  // chooser's first columns and sentence, or their refusal.
  it('reads the shared table of class files and pastes as the native build does', async () => {
    const e = await engine();
    const { cases } = JSON.parse(readFileSync(join(webDir, '../tests/data/class_inputs.json'), 'utf8'));
    assert.ok(cases.length > 20);
    const columns = (c) => (c ? `${c.both} ${c.one} ${c.header ? 1 : 0}` : '-1 -1 0');
    const expected = native(
      cases.map((c) =>
        c.file !== undefined
          ? `class ${hex(c.file)} ${columns(c.chosen)}`
          : `pastechosen ${c.paste.top} ${c.paste.left} ${columns(c.chosen)} ${hex(c.text)} ${c.paste.rows
              .flat()
              .map((v) => v ?? -1)
              .join(' ')}`,
      ),
    );
    cases.forEach((c, i) => {
      const want = c.expect;
      let table;
      if (c.file !== undefined) {
        table = e.classTable(c.file, c.chosen ?? undefined);
        assert.deepEqual(table, expected[i], c.name);
        assert.equal(table.error, want.error, c.name);
        assert.deepEqual(table.rows, want.rows ?? [], c.name);
      } else {
        const got = e.paste(c.paste.rows, c.paste.top, c.paste.left, c.text, c.chosen ?? undefined);
        assert.deepEqual(got, expected[i], c.name);
        assert.equal(got.outcome, want.outcome, c.name);
        assert.deepEqual(got.rows, want.rows ?? [], c.name);
        if (want.cell !== undefined) assert.equal(got.cell, want.cell, c.name);
        if (want.line !== undefined) assert.equal(got.line, want.line, c.name);
        table = got.table;
      }
      if (want.naming !== undefined) {
        assert.equal(table.naming, want.naming, c.name);
        assert.deepEqual(table.likely, want.likely, c.name);
      }
    });
  });

  it('tells a workbook and a binary file from text before decoding, as the native build does', async () => {
    const e = await engine();
    const files = [
      ['a CSV', Buffer.from('both,dog_only\n1,2\n'), 'text'],
      ['UTF-16 with its mark', Buffer.from([0xff, 0xfe, 0x62, 0, 0x6f, 0]), 'text'],
      ['an .xlsx (a ZIP archive)', Buffer.from([0x50, 0x4b, 3, 4, 0x14, 0, 6, 0]), 'workbook'],
      ['an old .xls', Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]), 'workbook'],
      ['a PNG', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0]), 'binary'],
    ];
    const expected = native(files.map(([, bytes]) => `kind ${bytes.toString('hex') || '-'}`));
    files.forEach(([name, bytes, kind], i) => {
      assert.equal(e.classFileKind(new Uint8Array(bytes)), kind, name);
      assert.equal(expected[i].kind, kind, name);
    });
  });

  it('quotes a refused cell short and with its control characters shown', async () => {
    const e = await engine();
    const long = 'z'.repeat(200000);
    assert.equal(e.countCell(long).shown, 'z'.repeat(40) + '…');
    assert.equal(e.countCell('a\u0000b').shown, 'a\u2400b');
    const p = e.paste([], 0, 0, `1\t2\n<b>${'x'.repeat(60)}</b>\t3`);
    assert.equal(p.outcome, 'badCell');
    assert.equal(p.shownCell, '<b>' + 'x'.repeat(37) + '…');
  });

  it("writes the lab's own file, which reads back to the same rows", async () => {
    const e = await engine();
    const rows = [
      [3, 5],
      [null, 0],
      [32767, null],
    ];
    const bytes = e.classFile(rows);
    const nativeHex = execFileSync(referencePath, { input: 'classfile 3 5 -1 0 32767 -1\n', encoding: 'utf8' }).trim();
    assert.equal(Buffer.from(bytes).toString('hex'), nativeHex);
    assert.equal(Buffer.from(bytes).toString('utf8'), labExport);
    assert.deepEqual(e.classTable(new TextDecoder().decode(bytes)).rows, rows);
    assert.deepEqual(e.classLimits(), { ...native(['limits'])[0], headers: ['２人が動くとき', '１人が動くとき'] });
  });
});

// The page loads the SIMD build where its probe validates: node has 128-bit
// SIMD, as every browser the SIMD build is for.
describe('choice of the engine build', () => {
  it('finds 128-bit SIMD where the runtime has it', () => {
    assert.equal(hasSimd128, true);
  });
});
