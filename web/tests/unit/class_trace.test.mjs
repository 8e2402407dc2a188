// @ts-check
// The run traces the page's core records, played again by the native build
// as the class server plays a run handed in: every real run plays again to
// its own result, and one with a count, a reading or a start changed does not.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { describe, it } from 'vitest';

import { coreApi, referencePath, wasmPath } from '../support.mjs';

// mode, momo, dog, start time, ticks before 中止 (-1: to the end), Momotaro's timer first
/** @type {[number, [number, number], [number, number], number, number, boolean][]} */
const cases = [
  [1, [4, 4], [6, 4], 43200.25, -1, false],
  [-1, [4, 4], [6, 4], 43500.5, -1, false],
  [1, [4, 4], [6, 4], 44000, 120, true],
  [-1, [0, 0], [10, 10], 61000.75, -1, true],
  [1, [5, 5], [5, 5], 86350, -1, false],
  [-1, [3, 3], [3, 3], 70000, 0, false],
];

// A page's core whose clock moves on a little at every reading, as a real
// clock does between a tick's two readings.
async function pageCore() {
  const { Core } = await coreApi();
  const clock = { time: 0, readings: 0 };
  const core = await Core.instantiate(readFileSync(wasmPath), () => {
    ++clock.readings;
    clock.time += 0.0007;
    if (clock.time >= 86400) clock.time -= 86400;
    return clock.time;
  });
  return Object.assign(core, { clock });
}

// One run as the page plays it, on a core that may have played others
// before: entry, Start, both timers each 200 ms while on, 中止 if asked.
function playRun(core, [mode, momo, dog, startTime, stopAfter, momoFirst]) {
  const on = { Timer1: false, Timer2: false };
  const apply = (ops) => {
    for (const op of ops)
      if ((op.kind === 'enable' || op.kind === 'disable') && op.control in on) on[op.control] = op.kind === 'enable';
  };
  let step = core.entryBegin(mode);
  apply(step.ops);
  for (const answer of [...momo, ...dog]) {
    step = core.entryAnswer(String(answer));
    apply(step.ops);
  }
  core.clock.time = startTime;
  apply(core.start());
  assert.equal(core.takeRunRecord(), null, 'the run is on');
  assert.equal(core.runTrace(), null, 'no trace while the run is on');
  let ticks = 0;
  if (stopAfter === 0) apply(core.stop());
  for (let k = 1; (on.Timer1 || on.Timer2) && k < 9000; ++k) {
    const order = momoFirst ? [2, 1] : [1, 2];
    for (const timer of order) {
      if (!on[`Timer${timer}`]) continue;
      core.clock.time = (startTime + k * 0.2 + (k % 7) * 0.003) % 86400;
      apply(core.tick(timer));
      if (++ticks === stopAfter) apply(core.stop());
    }
  }
  const record = core.takeRunRecord();
  assert.ok(record, 'the run ended');
  return { trace: JSON.parse(core.runTrace()), record: record.split('\t') };
}

const replayNatively = (traces) =>
  execFileSync(referencePath, ['replay'], {
    input: traces.map((t) => JSON.stringify(t)).join('\n') + '\n',
    encoding: 'utf8',
  })
    .trim()
    .split('\n')
    .map((l) => JSON.parse(l));

describe("the page's run traces played again natively", () => {
  it('plays every real run again to its own result', async () => {
    const core = await pageCore();
    core.load(0x12345678, 0x9abcdef0);
    const runs = cases.map((c) => playRun(core, c));
    const replayed = replayNatively(runs.map((r) => r.trace));
    runs.forEach(({ trace, record }, i) => {
      const label = `case ${i}: ${JSON.stringify(cases[i])}`;
      assert.deepEqual(replayed[i].matches, true, label);
      assert.equal(trace.stopped, cases[i][4] >= 0, label);
      assert.equal(trace.result.finished, cases[i][4] < 0, label);
      // The run record the page shows carries the same count and seconds.
      const count = trace.mode === 1 ? record[0] : record[1];
      assert.equal(Number(count), trace.result.meetings, label);
      assert.equal(Number(record[6]), trace.result.seconds, label);
    });
    assert.ok(
      runs.some((r) => r.trace.result.meetings > 0),
      'the table has meetings to check',
    );
  });

  it('refuses each run with one count, one reseed reading or one start changed', async () => {
    const core = await pageCore();
    core.load(7, 11);
    const traces = cases.map((c) => playRun(core, c).trace);
    const edited = [];
    for (const t of traces) {
      edited.push({ ...t, result: { ...t.result, meetings: t.result.meetings + 1 } });
      edited.push({ ...t, dog: [t.dog[0] === 10 ? 9 : t.dog[0] + 1, t.dog[1]] });
      if (t.ticks.length > 0) {
        const ticks = t.ticks.map((k) => [...k]);
        ticks[0][2] += 1;
        edited.push({ ...t, ticks });
      }
    }
    const replayed = replayNatively(edited);
    replayed.forEach((r, i) => assert.equal(r.matches, false, `edit ${i}`));
  });
});
