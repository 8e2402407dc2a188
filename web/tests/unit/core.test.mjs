// @ts-check
// The core compiled to WebAssembly, driven through the page's C interface,
// against the native build's own headless run.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, it } from 'vitest';

import { loadCore, referencePath, runRecordHeader, typedAnswers } from '../support.mjs';

// Start and a tick at time t of the core's clock.
const startAt = (core, t) => {
  core.clock.time = t;
  return core.start();
};
const tickAt = (core, timer, t) => {
  core.clock.time = t;
  return core.tick(timer);
};

// seedHigh seedLow startTime mode momo dog. Start times near midnight make
// runs that cross it; equal points and corners try the edge rule and the
// meeting from one spot.
/** @type {[number, number, number, number, [number, number], [number, number]][]} */
const cases = [
  [0, 1, 43200, 1, [4, 4], [6, 4]],
  [0, 1, 43200, -1, [4, 4], [6, 4]],
  [0x853c49e6, 0x748fea9b, 0.5, -1, [0, 0], [0, 0]],
  [123, 456, 86350, 1, [10, 10], [0, 0]],
  [0xffffffff, 0xffffffff, 36000.7, -1, [5, 5], [6, 6]],
  [7, 7, 86399.9, 1, [0, 10], [10, 0]],
  [2026, 1214, 50000.25, 1, [5, 5], [5, 5]],
  [99, 0, 70000.1, -1, [10, 10], [9, 9]],
];

function nativeRuns() {
  const input = cases.map(([hi, lo, t, mode, m, d]) => [hi, lo, t, mode, ...m, ...d].join(' ')).join('\n') + '\n';
  return execFileSync(referencePath, ['runs'], { input, encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((l) => JSON.parse(l));
}

// The page's road through one run: entry by answers, Start, then both timers
// every 200 ms of the same simulated clock the native run uses, each ticking
// while the core leaves it enabled.
function webRun(core, [hi, lo, startTime, mode, momo, dog]) {
  const labels = { Label1: '', Label2: '', Label3: '', Label4: '' };
  const at = { Picture2: null, Picture3: null };
  const on = { Timer1: false, Timer2: false };
  let opCount = 0;
  const apply = (ops) => {
    opCount += ops.length;
    for (const op of ops) {
      if (op.kind === 'text') labels[op.control] = op.text;
      else if (op.kind === 'move') at[op.control] = [op.x, op.y];
      else if ((op.kind === 'enable' || op.kind === 'disable') && op.control in on)
        on[op.control] = op.kind === 'enable';
    }
  };
  apply(core.load(hi, lo));
  let step = core.entryBegin(mode);
  apply(step.ops);
  for (const answer of [momo[0], momo[1], dog[0], dog[1]]) {
    assert.notEqual(step.question, null);
    step = core.entryAnswer(String(answer));
    apply(step.ops);
  }
  assert.equal(step.question, null, 'four valid answers end the entry');
  const start = Math.fround(startTime);
  apply(startAt(core, start));
  let dogTicks = 0,
    momoTicks = 0,
    finished = false;
  for (let k = 1; k <= 9000; ++k) {
    let t = start + k * 0.2;
    if (t >= 86400) t -= 86400;
    const time = Math.fround(t);
    if (on.Timer1) {
      apply(tickAt(core, 1, time));
      ++dogTicks;
    }
    if (on.Timer2) {
      apply(tickAt(core, 2, time));
      ++momoTicks;
    }
    if (!on.Timer1 && !on.Timer2) {
      finished = true;
      break;
    }
  }
  return { labels, at, dogTicks, momoTicks, finished, state: core.state(), opCount };
}

describe('the WebAssembly core against the native build', () => {
  it('plays every run of the table to the same meetings, state record, read-outs and images', async () => {
    const core = await loadCore();
    const native = nativeRuns();
    assert.equal(native.length, cases.length);
    let meetings = 0;
    cases.forEach((c, i) => {
      const web = webRun(core, c);
      const n = native[i];
      const label = `case ${i}: ${JSON.stringify(c)}`;
      assert.equal(web.finished, true, label);
      assert.equal(n.finished, true, label);
      assert.deepEqual(web.state.slice(0, 13).map(Number), n.state, label);
      assert.equal(web.state[13], String(c[5][1]), `${label}: entryText is the last answer`);
      assert.equal(web.dogTicks, n.dogTicks, label);
      assert.equal(web.momoTicks, n.momoTicks, label);
      assert.deepEqual([web.labels.Label1, web.labels.Label2, web.labels.Label3, web.labels.Label4], n.labels, label);
      assert.deepEqual([web.at.Picture2, web.at.Picture3], [n.dog, n.momo], label);
      assert.equal(web.labels.Label3, `ヌモラ回数＝ ${n.meetCount}`, label);
      assert.match(web.labels.Label4, /^ 18[01] \/ 180 秒$/, label);
      meetings += n.meetCount;
    });
    assert.ok(meetings > 0, 'the table has meetings to compare');
  });

  it('plays whole runs inside the module to the native meeting counts', async () => {
    const core = await loadCore();
    for (const [hi, lo, t, mode, momo, dog] of cases.slice(0, 4)) {
      const web = core.playRuns(hi, lo, Math.fround(t), mode, momo, dog, 20);
      const native = JSON.parse(
        execFileSync(
          referencePath,
          [
            'bench',
            '20',
            String(hi),
            String(lo),
            String(Math.fround(t)),
            String(mode),
            ...momo.map(String),
            ...dog.map(String),
          ],
          { encoding: 'utf8' },
        ),
      );
      assert.equal(web, native.meetings);
    }
  });
});

describe('the entry of the starting points through the interface', () => {
  const ask = (core, mode, answers) => {
    const steps = [core.entryBegin(mode)];
    const asked = [steps[0].question];
    for (const a of answers) {
      if (steps.at(-1).question === null) break;
      steps.push(core.entryAnswer(a));
      asked.push(steps.at(-1).question);
    }
    return { steps, asked: asked.filter((q) => q !== null) };
  };

  it('plays the cue before the first box and hands out nothing else until the entry ends', async () => {
    const core = await loadCore();
    core.load(0, 1);
    const first = core.entryBegin(1);
    assert.deepEqual(first.ops, [{ kind: 'cue', file: 'pinpon.wav' }]);
    assert.equal(first.question, 0);
    for (const [i, a] of ['4', '4', '6'].entries()) {
      const s = core.entryAnswer(a);
      assert.deepEqual(s.ops, []);
      assert.equal(s.question, i + 1);
    }
    const last = core.entryAnswer('4');
    assert.equal(last.question, null);
    assert.deepEqual(
      last.ops.map((o) => `${o.kind} ${o.control ?? ''}`.trim()),
      [
        'text Label3',
        'show Picture2',
        'show Picture3',
        'move Picture2',
        'move Picture3',
        'text Label1',
        'text Label2',
        'disable Command2',
        'disable Command3',
        'disable Command4',
        'enable Command5',
        'disable Command6',
        'text Label4',
      ],
    );
    assert.deepEqual(
      last.ops.filter((o) => o.kind === 'text').map((o) => o.text),
      ['ヌモラ回数＝ 0', '犬: x= 6  y= 4', '桃太郎: x= 4  y= 4', ''],
    );
  });

  it('gives the four questions with their prompts, titles and defaults', async () => {
    const core = await loadCore();
    assert.deepEqual(core.question(0), {
      prompt: '桃太郎の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．',
      title: '桃太郎の初期位置の設定',
      defaultText: '4',
    });
    assert.deepEqual(core.question(3), {
      prompt: '犬の初期位置のy座標を０以上、１０以下の自然数で入力してください．．．',
      title: '犬の初期位置の設定',
      defaultText: '4',
    });
    assert.equal(core.question(2).defaultText, '6');
  });

  // The desktop's table of answers, typed into the first box; UTF-8 crosses
  // into the module intact (full-width digits and the ideographic space).
  for (const [text, stored] of typedAnswers) {
    it(`answer ${JSON.stringify(text)} is ${stored === null ? 'refused' : `stored as ${stored}`}`, async () => {
      const core = await loadCore();
      core.load(0, 1);
      const { steps, asked } = ask(core, -1, [text, '1', '2', '3']);
      const state = core.state();
      if (stored === null) {
        assert.deepEqual(asked, [0], 'no question after a refused answer');
        assert.deepEqual(steps.at(-1).ops, [{ kind: 'enable', control: 'Command6' }]);
        assert.equal(state[8], '0', 'walkMode unchanged');
      } else {
        assert.deepEqual(asked, [0, 1, 2, 3]);
        assert.equal(state[2], String(stored), 'momoStartX');
        assert.equal(state[8], '-1', 'walkMode: only the dog moves');
      }
    });
  }

  it('keeps the answers before a refused one and leaves the rest as it was', async () => {
    const core = await loadCore();
    core.load(0, 1);
    ask(core, 1, ['7', '-1']);
    const s = core.state();
    assert.deepEqual(s.slice(0, 10), ['0', '0', '7', '0', '0', '0', '0', '0', '0', '0']);
    assert.equal(s[13], '-1', 'entryText holds the refused answer');
  });

  it('lets the timers tick between two boxes without losing their work', async () => {
    const core = await loadCore();
    core.load(0, 1);
    ask(core, 1, ['4', '4', '6', '4']);
    startAt(core, 1000);
    const running = tickAt(core, 1, 1000.2);
    assert.ok(running.some((o) => o.kind === 'move' && o.control === 'Picture2'));
    // The run finishes by Timer1 first; an entry starts before Timer2's last tick.
    tickAt(core, 1, 1180.4);
    const begin = core.entryBegin(-1);
    assert.equal(begin.question, 0);
    const tick2 = tickAt(core, 2, 1180.4);
    assert.ok(tick2.some((o) => o.kind === 'disable' && o.control === 'Timer2'));
    const before = core.state();
    for (const a of ['1', '2', '3']) core.entryAnswer(a);
    const end = core.entryAnswer('5');
    assert.equal(end.question, null);
    const after = core.state();
    assert.equal(after[12], before[12], "Timer2's tick time survives the entry");
    assert.deepEqual(after.slice(0, 10), ['3', '5', '1', '2', '3', '5', '1', '2', '-1', '0']);
  });
});

describe('the clock and the record of runs', () => {
  const bits = (t) => String(new Uint32Array(new Float32Array([t]).buffer)[0]);
  const place = (core, mode, answers) => {
    let step = core.entryBegin(mode);
    for (const a of answers) step = core.entryAnswer(a);
    assert.equal(step.question, null);
  };

  it('reads the clock at Start, and twice a tick: its tick time first, then the reseed', async () => {
    const core = await loadCore();
    core.load(0, 1);
    place(core, 1, ['4', '4', '6', '4']);
    const readings = [];
    const times = [1000.5, 1000.75, 1000.875];
    core.clock.readings = 0;
    startAt(core, times[0]);
    assert.equal(core.clock.readings, 1, 'Start reads once');
    // A clock that moves on between the two readings of one tick.
    let next = 1;
    core.clock.readings = 0;
    Object.defineProperty(core.clock, 'time', {
      get: () => {
        readings.push(times[next]);
        return times[next++];
      },
      configurable: true,
    });
    core.tick(1);
    assert.deepEqual(readings, [1000.75, 1000.875]);
    assert.equal(core.state()[10], bits(1000.5), 'the start time');
    assert.equal(core.state()[11], bits(1000.75), "the dog's tick time is the first reading");
  });

  // Two runs of each mode: stopped after some ticks, or played to the end.
  const runs = [
    { mode: 1, points: ['4', '4', '6', '4'], ticks: 10, name: '２人が動くとき' },
    { mode: -1, points: ['0', '0', '10', '10'], ticks: 10, name: '１人が動くとき' },
    { mode: 1, points: ['1', '2', '3', '5'], ticks: null, name: '２人が動くとき' },
    { mode: -1, points: ['5', '5', '5', '6'], ticks: null, name: '１人が動くとき' },
  ];
  it('hands out one record per stopped or finished run, its count under its mode, and says the running mode', async () => {
    const core = await loadCore();
    core.load(0, 7);
    assert.deepEqual(core.runRecordHeader(), runRecordHeader);
    const ids = new Set();
    for (const r of runs) {
      const points = r.points.map(Number);
      const set = (state) => ({ state, name: r.name, momo: points.slice(0, 2), dog: points.slice(2) });
      assert.equal(core.runMode(), null, 'no mode before the entry');
      place(core, r.mode, r.points);
      assert.equal(core.takeRunRecord(), null, 'no run has ended');
      assert.equal(core.runningMode(), '');
      assert.deepEqual(core.runMode(), set('placed'), 'the mode said as soon as the entry is accepted');
      startAt(core, 5000);
      assert.equal(core.runningMode(), r.name);
      assert.deepEqual(core.runMode(), set('running'));
      const on = { Timer1: true, Timer2: true };
      let records = [];
      let k = 0;
      const ticks = { 1: 0, 2: 0 };
      while (on.Timer1 || on.Timer2) {
        if (r.ticks !== null && k === r.ticks) {
          core.stop();
          on.Timer1 = on.Timer2 = false;
        } else {
          ++k;
          for (const timer of [1, 2]) {
            if (!on[`Timer${timer}`]) continue;
            ++ticks[timer];
            for (const op of tickAt(core, timer, 5000 + 0.2 * k))
              if (op.kind === 'disable' && op.control in on) on[op.control] = false;
          }
        }
        const record = core.takeRunRecord();
        if (record !== null) records.push(record);
        else if (on.Timer1 || on.Timer2) assert.equal(core.runningMode(), r.name);
      }
      assert.equal(records.length, 1, 'one record for the run');
      assert.equal(core.runningMode(), '');
      assert.equal(core.runMode(), null, 'no run set once it has ended');
      const state = core.state();
      const count = state[9];
      const seconds = r.ticks === null ? 180 : Math.floor(0.2 * r.ticks + 1e-9);
      const cells = r.mode === 1 ? [count, ''] : ['', count];
      const ending = r.ticks === null ? '最後まで' : '中止';
      const recorded = records[0].split('\t');
      // The dog's ticks at the first meeting: empty without one, else within the run's.
      const first = recorded.pop();
      if (Number(count) === 0) assert.equal(first, '', r.name);
      else assert.ok(/^[1-9][0-9]*$/.test(first) && Number(first) <= ticks[1], `${r.name}: first meeting ${first}`);
      const id = recorded.pop();
      assert.deepEqual(
        recorded,
        [...cells, ...r.points, String(seconds), ending, String(ticks[1]), String(ticks[2]), '', '', ''],
        r.name,
      );
      assert.match(id, /^[0-9a-f]{16}$/);
      ids.add(id);
      assert.equal(core.takeRunRecord(), null, 'handed out once');
    }
    assert.equal(ids.size, runs.length, 'every run its own identity');
  });
});

describe('the trace of a run', () => {
  const fromBits = (b) => new Float32Array(new Uint32Array([b]).buffer)[0];
  const place = (core, mode, [mx, my, dx, dy]) => {
    let step = core.entryBegin(mode);
    for (const a of [mx, my, dx, dy]) step = core.entryAnswer(String(a));
    assert.equal(step.question, null);
  };

  // Plays a run as a page does, on a clock that moves on a little at every
  // reading and by an uneven step between ticks; stopped after `stopAfter`
  // rounds of ticks, or played to its end. Returns its record and trace.
  function pageRun(core, { mode, points, start, stopAfter = /** @type {number | null} */ (null), jitter = 0.0001 }) {
    place(core, mode, points);
    let time = start;
    const clock = () => {
      const t = Math.fround(time);
      time += jitter;
      if (time >= 86400) time -= 86400;
      return t;
    };
    Object.defineProperty(core.clock, 'time', { get: clock, configurable: true });
    const on = { Timer1: true, Timer2: true };
    core.start();
    let record = /** @type {string | null} */ (null);
    for (let k = 1; record === null && k < 10000; ++k) {
      time += 0.19 + 0.02 * ((k * 7) % 3);
      if (time >= 86400) time -= 86400;
      if (stopAfter !== null && k > stopAfter) core.stop();
      else
        for (const timer of k % 5 === 0 ? [2, 1] : [1, 2]) {
          if (!on[`Timer${timer}`]) continue;
          for (const op of core.tick(timer)) if (op.kind === 'disable' && op.control in on) on[op.control] = false;
        }
      record = core.takeRunRecord();
    }
    return { record, trace: JSON.parse(core.runTrace()), state: core.state() };
  }

  // The run again on a fresh core, from its trace alone: the random state
  // loaded as the seed, the readings handed out in order.
  async function replay({ mode, points }, trace) {
    const core = await loadCore();
    const random = BigInt(`0x${trace.random}`);
    core.load(Number(random >> 32n), Number(random & 0xffffffffn));
    place(core, mode, points);
    const readings = [];
    Object.defineProperty(core.clock, 'time', { get: () => readings.shift(), configurable: true });
    readings.push(fromBits(trace.start));
    core.start();
    assert.equal(core.takeRunRecord(), null, 'a look while the run is on');
    for (const [timer, ...rs] of trace.ticks) {
      readings.push(...rs.map(fromBits));
      core.tick(timer);
      assert.equal(readings.length, 0, 'each tick takes the readings it took');
    }
    if (trace.stopped) core.stop();
    return { record: core.takeRunRecord(), state: core.state() };
  }

  // Both modes, a stopped run, corners, equal starts, a run across midnight.
  const table = [
    { mode: 1, points: [4, 4, 6, 4], start: 43200.3 },
    { mode: -1, points: [4, 4, 6, 4], start: 30000 },
    { mode: 1, points: [0, 0, 10, 10], start: 50000.7, stopAfter: 40 },
    { mode: -1, points: [5, 5, 5, 5], start: 1000, stopAfter: 1 },
    { mode: 1, points: [10, 0, 10, 0], start: 86300 },
    { mode: -1, points: [0, 10, 1, 9], start: 70000, jitter: 0 },
  ];

  it('carries every reading and tick, so that a fresh core plays each run of the table to the same record', async () => {
    const core = await loadCore();
    core.load(0x1234, 0x5678);
    const traces = [];
    for (const run of table) {
      const label = JSON.stringify(run);
      core.clock.readings = 0;
      const played = pageRun(core, run);
      assert.ok(played.record !== null, label);
      const { trace } = played;
      assert.match(trace.random, /^[0-9a-f]{16}$/, label);
      assert.deepEqual([trace.v, trace.mode, ...trace.momo, ...trace.dog], [1, run.mode, ...run.points], label);
      // What the run showed at its end: the record's count and seconds, the walkers where they stand.
      const [both, one, , , , , seconds] = played.record.split('\t');
      const s = played.state.map(Number);
      assert.ok(Number.isInteger(trace.result.path), `${label}: the path's digest`);
      assert.deepEqual(
        { ...trace.result, path: undefined },
        {
          meetings: Number(run.mode === 1 ? both : one),
          seconds: Number(seconds),
          finished: run.stopAfter === undefined,
          dog: [s[4], s[5]],
          momo: [s[6], s[7]],
          path: undefined,
        },
        label,
      );
      assert.equal(trace.stopped, run.stopAfter !== undefined, label);
      assert.ok(
        trace.ticks.every(([t, ...rs]) => (t === 1 || t === 2) && rs.length === 2),
        label,
      );
      if (run.mode === 1 && !trace.stopped)
        assert.ok(trace.ticks.length > 1440, `${label}: both timers tick for 180 s`);
      const again = await replay(run, trace);
      // Every cell but the run's identity, which names the device's run (its
      // seed and number), not the walk.
      const cells = (record) => record.split('\t').filter((_, i) => i !== 13);
      assert.deepEqual(cells(again.record), cells(played.record), label);
      assert.deepEqual(again.state.slice(0, 13), played.state.slice(0, 13), label);
      traces.push(trace.random);
    }
    assert.equal(new Set(traces).size, table.length, 'each run starts from where the random source stands');
  });

  it('gives a trace only once a run has ended, not before the first one nor while the next one is on', async () => {
    const core = await loadCore();
    core.load(0, 1);
    assert.equal(core.runTrace(), null);
    const first = pageRun(core, table[3]);
    assert.equal(JSON.parse(core.runTrace()).random, first.trace.random, 'kept after the run');
    place(core, 1, [4, 4, 6, 4]);
    core.start();
    core.tick(1);
    assert.equal(core.runTrace(), null);
  });
});
