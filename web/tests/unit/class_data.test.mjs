// The class's runs as data in WebAssembly (web/answer_module/class_wasm.cpp)
// against the same C interface built natively, from the shared table of class
// inputs (tests/data/class_inputs.json, runCases): each text to the same runs
// with every field, the same flags and figures; the store, the class file,
// paste and taking; and absurd calls answered with an error, never a trap.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import { startReactor } from '../../src/shared/wasm.ts';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');
const wasmPath = process.env.NUMORA_ANSWER_WASM || join(buildDir, 'web/generated/answer.wasm');
const referencePath = join(buildDir, 'web/answer_module/numora-answer-reference');
for (const p of [wasmPath, referencePath]) if (!existsSync(p)) throw new Error(`${p} is not built: run make web first`);

async function module() {
  const x = await startReactor(readFileSync(wasmPath));
  const output = () => new Uint8Array(x.memory.buffer, x.answer_out(), x.answer_out_size()).slice();
  const write = (bytes) => {
    const at = x.answer_input(bytes.length);
    new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  };
  return {
    x,
    output,
    write,
    // A call that takes JSON: its output's bytes.
    call(name, input) {
      const bytes = typeof input === 'string' ? Buffer.from(input, 'utf8') : Buffer.from(JSON.stringify(input), 'utf8');
      x[`answer_${name}`](write(bytes));
      return Buffer.from(output());
    },
    json(name, input) {
      return JSON.parse(this.call(name, input).toString('utf8'));
    },
  };
}

const hex = (s) => (s.length === 0 ? '-' : Buffer.from(s, 'utf8').toString('hex'));
// The native build's outputs of the same calls, as bytes.
function native(calls) {
  return execFileSync(referencePath, {
    input:
      calls
        .map(([name, input]) => `classdata ${name} ${hex(typeof input === 'string' ? input : JSON.stringify(input))}`)
        .join('\n') + '\n',
    encoding: 'utf8',
  })
    .trim()
    .split('\n')
    .map((l) => Buffer.from(l, 'hex'));
}

const { runCases } = JSON.parse(readFileSync(join(webDir, '../tests/data/class_inputs.json'), 'utf8'));

describe('the class runs in WebAssembly', () => {
  it('reads, flags and counts the shared table of class inputs as the native build does', async () => {
    const m = await module();
    assert.ok(runCases.length >= 8);
    const calls = [];
    for (const c of runCases) {
      calls.push(['class_runs_read', { text: c.text }]);
    }
    const reads = native(calls).map((b) => JSON.parse(b.toString('utf8')));
    const checks = [];
    runCases.forEach((c, i) => {
      const read = m.json('class_runs_read', { text: c.text });
      assert.deepEqual(read, reads[i], c.name);
      assert.equal(read.error, c.expect.error, c.name);
      if (c.expect.runs !== undefined) assert.deepEqual(read.runs, c.expect.runs, c.name);
      if (c.expect.runCount !== undefined) assert.equal(read.runs.length, c.expect.runCount, c.name);
      if (c.expect.format !== undefined) assert.equal(read.format, c.expect.format, c.name);
      checks.push(['class_runs_check', { runs: read.runs, rules: c.start }]);
      checks.push(['class_runs_check', { runs: read.runs.map((r) => ({ ...r, included: true })), rules: c.start }]);
    });
    const nativeChecks = native(checks).map((b) => JSON.parse(b.toString('utf8')));
    checks.forEach(([, input], k) => {
      const c = runCases[Math.floor(k / 2)];
      const got = m.json('class_runs_check', input);
      assert.deepEqual(got, nativeChecks[k], c.name);
      if (c.expect.error !== 'none') return;
      const flags = Object.fromEntries(
        got.checks.flatMap((check, i) => (check.flags.length ? [[String(i), check.flags.map((f) => f.flag)]] : [])),
      );
      if (k % 2 === 0) assert.deepEqual(flags, c.expect.flags, c.name);
      const want = c.expect.figures?.[k % 2 === 0 ? 'out' : 'in'];
      if (want === undefined) return;
      for (const mode of ['both', 'one']) {
        assert.equal(got.figures[mode].counted, want[mode].counted, `${c.name}: ${mode}`);
        assert.equal(got.figures[mode].leftOut, want[mode].leftOut, `${c.name}: ${mode}`);
        if (want[mode].mean === null) assert.equal(got.figures[mode].mean, null);
        else assert.ok(Math.abs(got.figures[mode].mean - want[mode].mean) < 0.005, `${c.name}: ${mode} mean`);
      }
      // Every reason has its English source and what fills it.
      for (const check of got.checks)
        for (const f of check.flags) assert.ok(f.reason.length > 0 && Array.isArray(f.args), c.name);
    });
  });

  it('pastes, takes, names, writes and keeps classes as the native build does', async () => {
    const m = await module();
    const record = runCases.find((c) => c.name.startsWith("runs: the device's record"));
    const runs = m.json('class_runs_read', { text: record.text }).runs;
    const store = {
      classes: [
        { name: '2年3組', day: '2027-01-14', runs, saved: [] },
        { name: '2年4組', day: '2027-01-14', runs: [], saved: [] },
      ],
      current: 1,
    };
    const calls = [
      ['class_runs_paste', { runs: [], text: record.text }],
      ['class_runs_paste', { runs, text: record.text }],
      ['class_runs_paste', { runs, text: '5\n', mode: 'one' }],
      ['class_runs_paste', { runs, text: '4\t5\n', replace: true }],
      ['class_runs_take', { runs: [], text: record.text }],
      ['class_runs_take', { runs, text: record.text }],
      ['class_runs_file', { class: { name: '2年3組', day: '2027-01-14' }, runs, delimiter: '\t' }],
      ['class_name', { name: '2年3組', day: '2027-01-14' }],
      ['class_store_write', store],
      ['class_store_read', '{"rows":[[9,6]],"rowCount":1,"saved":[]}'],
    ];
    const want = native(calls);
    const got = calls.map(([name, input]) => m.call(name, input));
    calls.forEach(([name], i) => assert.deepEqual(got[i], want[i], name));
    const json = (i) => JSON.parse(got[i].toString('utf8'));
    assert.equal(json(0).outcome, 'added');
    assert.equal(json(1).outcome, 'alreadyInTable');
    assert.equal(json(2).runs.at(-1).mode, 'one');
    assert.equal(json(3).outcome, 'replaced');
    assert.equal(json(4).added, 2);
    assert.equal(json(5).outcome, 'alreadyTaken');
    // The class file read back whole.
    const back = m.json('class_runs_read', { text: got[6].toString('utf8') });
    assert.equal(back.format, 'classFile');
    assert.deepEqual(back.runs, runs);
    assert.deepEqual(back.class, { name: '2年3組', day: '2027-01-14' });
    assert.equal(json(7).fileName, '2年3組 1月14日.csv');
    // Two classes kept apart through the store.
    const kept = m.json('class_store_read', got[8].toString('utf8'));
    assert.equal(kept.current, 1);
    assert.deepEqual(
      kept.classes.map((c) => [c.name, c.runs.length, c.unsaved]),
      [
        ['2年3組', 2, true],
        ['2年4組', 0, false],
      ],
    );
    assert.equal(json(9).older, true);
    assert.equal(json(9).classes[0].runs.length, 2);
  });

  it('gives the exact distribution of meetings per run as the native build does', async () => {
    const m = await module();
    const lines = ['distribution 1 4 4 6 4 64', 'distribution -1 4 4 6 4 40', 'distribution 3 4 4 6 4 10'];
    const want = execFileSync(referencePath, { input: lines.join('\n') + '\n', encoding: 'utf8' })
      .trim()
      .split('\n')
      .map((l) => JSON.parse(l));
    const got = [
      [1, 4, 4, 6, 4, 64],
      [-1, 4, 4, 6, 4, 40],
      [3, 4, 4, 6, 4, 10],
    ].map((a) => {
      m.x.answer_meetings_distribution(...a);
      return JSON.parse(Buffer.from(m.output()).toString('utf8'));
    });
    // The same to 1e-12: the renewal's Fourier transform takes its cosines
    // and sines from each build's own maths library, which differ in the
    // last bits.
    const close = (a, b, path) => {
      if (typeof a === 'number' && typeof b === 'number')
        assert.ok(Math.abs(a - b) <= 1e-12 * Math.max(1, Math.abs(b)), `${path}: ${a} against ${b}`);
      else if (a !== null && typeof a === 'object' && b !== null && typeof b === 'object') {
        assert.deepEqual(Object.keys(a), Object.keys(b), path);
        for (const k of Object.keys(a)) close(a[k], b[k], `${path}.${k}`);
      } else assert.equal(a, b, path);
    };
    close(got, want, 'distributions');
    assert.equal(got[0].chance.length, 65);
    assert.equal(got[2].error, 'badArguments');
  });
});

// Calls no page makes: each answers with an error (or a null pointer, or -1)
// instead of trapping or reading beyond its memory, and the module goes on
// answering sensible calls after it.
describe('absurd calls to the modules', () => {
  const bad = { error: 'badArguments' };
  const badInput = { error: 'badInput' };
  const answerCalls = [
    ['ticks over a huge span', (m) => m.x.answer_ticks(0, 1e300, 10, 0), bad],
    ['ticks with two billion intervals', (m) => m.x.answer_ticks(0, 1e9, 2e9, 1), bad],
    ['ticks of no number', (m) => m.x.answer_ticks(NaN, 1, 10, 0), bad],
    [
      'a histogram of huge and negative runs',
      (m) =>
        m.x.answer_chart_histogram(
          m.write(
            Buffer.from(
              JSON.stringify({
                runsBoth: [1e300, -5],
                runsOne: [1e20],
                expected: [null, null],
                classBoth: [1e12, -3],
                classOne: [99999999999],
              }),
            ),
          ),
          800,
          600,
          16,
        ),
      bad,
    ],
    [
      'a histogram of negative counts',
      (m) =>
        m.x.answer_chart_histogram(
          m.write(Buffer.from(JSON.stringify({ runsBoth: [1, 2], runsOne: [3], expected: [9, 6], classBoth: [-4] }))),
          800,
          600,
          16,
        ),
      bad,
    ],
    ['a histogram beyond its input', (m) => m.x.answer_chart_histogram(0xffffffff, 800, 600, 16), bad],
    [
      'a histogram of lines of numbers',
      (m) => m.x.answer_chart_histogram(m.write(Buffer.from('1 2\n3\n')), 800, 600, 16),
      bad,
    ],
    [
      'a histogram of runs that are no numbers',
      (m) => m.x.answer_chart_histogram(m.write(Buffer.from('{"runsBoth":["3"]}')), 800, 600, 16),
      bad,
    ],
    [
      "a class's chart of lines of numbers",
      (m) => m.x.answer_chart_class(m.write(Buffer.from('0.5 0.5\n1\n')), 800, 600, 16),
      bad,
    ],
    ["a class's chart beyond its input", (m) => m.x.answer_chart_class(0xffffffff, 800, 600, 16), bad],
    ['a histogram of no size', (m) => m.x.answer_chart_histogram(0, 1e300, -5, NaN), bad],
    ['bars of huge figures', (m) => m.x.answer_chart_bars(1e300, -1e300, 800, 600, 16), bad],
    ['bars in a frame of no size', (m) => m.x.answer_chart_bars(9, 6, -5, 0, 16), bad],
    ['a map of a huge frame', (m) => m.x.answer_chart_map(4, 4, 6, 4, 1e308, 1e308, 1e308), bad],
    ['a race of four billion runs', (m) => m.x.answer_race(0, 1, 0, 0xffffffff, 4, 4, 6, 4), bad],
    ['a race past the last run', (m) => m.x.answer_race(0, 1, 0xffffff00, 0x1000, 4, 4, 6, 4), bad],
    ['class runs read from a size beyond the input', (m) => m.x.answer_class_runs_read(0xffffffff), badInput],
    ['class runs checked from no JSON', (m) => m.x.answer_class_runs_check(m.write(Buffer.from('[[[['))), badInput],
    [
      'class runs checked from a point off the board',
      (m) => m.x.answer_class_runs_check(m.write(Buffer.from('{"runs":[],"rules":{"momo":[40,4],"dog":[6,4]}}'))),
      badInput,
    ],
    [
      'a run of a count out of range',
      (m) => m.x.answer_class_runs_take(m.write(Buffer.from('{"runs":[{"mode":"both","meetings":99999}],"text":""}'))),
      badInput,
    ],
    ['a store of a size beyond the input', (m) => m.x.answer_class_store_read(0xffffffff), badInput],
    [
      "the class's rows pasted as pairs of int32",
      (m) => m.x.answer_class_paste(m.write(Buffer.from(new Int32Array([3, -1]).buffer))),
      badInput,
    ],
    [
      "the class's means of a count beyond the table's",
      (m) => m.x.answer_class_means(m.write(Buffer.from('{"rows":[[40000,1]]}'))),
      badInput,
    ],
    ["a taking of the class's rows beyond the input", (m) => m.x.answer_class_take(0xffffffff), badInput],
    ['a distribution off the board', (m) => m.x.answer_meetings_distribution(1, -1, 4, 6, 40, 64), bad],
    ['a distribution of a million counts', (m) => m.x.answer_meetings_distribution(1, 4, 4, 6, 4, 1e6), bad],
    ['a spread of no runs', (m) => m.x.answer_mean_spread(1, 4, 4, 6, 4, 0, 9), bad],
    ['a spread off the board', (m) => m.x.answer_mean_spread(-1, 4, 4, 11, 4, 30, 6), bad],
    ['a spread of another mode', (m) => m.x.answer_mean_spread(2, 4, 4, 6, 4, 30, 6), bad],
  ];
  it("the answer module's spread of a class's mean is around the distribution's own mean", async () => {
    const m = await module();
    const call = (f, ...a) => {
      m.x[f](...a);
      return JSON.parse(Buffer.from(m.output()).toString('utf8'));
    };
    for (const mode of [1, -1]) {
      const { mean } = call('answer_meetings_distribution', mode, 4, 4, 6, 4, 64);
      const none = call('answer_mean_spread', mode, 4, 4, 6, 4, 30, NaN);
      assert.equal(none.exact, mean);
      assert.equal(none.classMean, null);
      assert.equal(none.within, null);
      const w = none.halfWidth;
      for (const [classMean, within] of [
        [mean, true],
        [mean - 0.99 * w, true],
        [mean + 1.01 * w, false],
      ])
        assert.equal(call('answer_mean_spread', mode, 4, 4, 6, 4, 30, classMean).within, within, `${classMean}`);
      assert.ok(Math.abs(call('answer_mean_spread', mode, 4, 4, 6, 4, 120, NaN).halfWidth * 2 - w) < 1e-12);
    }
  });
  it('the answer module answers each with an error and goes on', async () => {
    const m = await module();
    for (const [what, call, want] of answerCalls) {
      call(m);
      assert.deepEqual(JSON.parse(Buffer.from(m.output()).toString('utf8')), want, what);
    }
    assert.equal(m.x.answer_input(0xffffffff), 0, 'no room for four gigabytes');
    assert.equal(m.x.answer_input(0x7fffffff), 0, 'nor for two');
    m.x.answer_ticks(0, 10, 5, 1);
    assert.deepEqual(JSON.parse(Buffer.from(m.output()).toString('utf8')).values, [0, 2, 4, 6, 8, 10]);
  });

  it('the experiment core answers each with -1 or a null pointer and goes on', async () => {
    const corePath = process.env.NUMORA_WEB_WASM || join(buildDir, 'web/generated/numora.wasm');
    const x = await startReactor(readFileSync(corePath), { numora_time_of_day: () => 43200 });
    const calls = [
      ['runs from points off the board', () => x.numora_play_runs(0, 1, 43200, 1, -50, 4, 600, 4, 3)],
      ['two billion runs', () => x.numora_play_runs(0, 1, 43200, 1, 4, 4, 6, 4, 2e9)],
      ['negative runs', () => x.numora_play_runs(0, 1, 43200, 1, 4, 4, 6, 4, -3)],
      ['runs at no time of day', () => x.numora_play_runs(0, 1, NaN, 1, 4, 4, 6, 4, 3)],
      ['runs of no mode', () => x.numora_play_runs(0, 1, 43200, 7, 4, 4, 6, 4, 3)],
      ['a tick of a third timer', () => x.numora_tick(7)],
      ['whose runs, from a size beyond the input', () => x.numora_record_owner(0xffffffff)],
    ];
    for (const [what, call] of calls) assert.equal(call(), -1, what);
    assert.equal(x.numora_input(0xffffffff), 0, 'no room for four gigabytes');
    assert.ok(x.numora_play_runs(0, 1, 43200, 1, 4, 4, 6, 4, 3) >= 0, 'sensible runs still play');
  });
});
