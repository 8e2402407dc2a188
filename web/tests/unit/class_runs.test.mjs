// The answer page's class runs without a browser: the page's forwarder to
// the class module (src/answer/class/class_engine.ts) reading, checking and
// writing runs with every field, and the runs kept in the browser's store
// beside the typed rows and merged between tabs (kept_doc, kept_table).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { beforeAll, describe, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import { ClassEngine } from '../../src/answer/class/class_engine.ts';
import { keptText, readKeptDoc } from '../../src/answer/class/kept_doc.ts';
import { KeptTable } from '../../src/answer/class/kept_table.ts';
import { runsOfRows } from '../../src/answer/class/runs_part.ts';
import { AnswerEngine } from '../../src/answer/engine.ts';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');
const wasm = () => readFileSync(join(buildDir, 'web/generated/answer.wasm'));
const { runCases } = JSON.parse(readFileSync(join(webDir, '../tests/data/class_inputs.json'), 'utf8'));
const caseNamed = (start) => {
  const c = runCases.find((r) => r.name.startsWith(start));
  assert.ok(c, start);
  return c;
};

let classEngine, answerEngine;
beforeAll(async () => {
  classEngine = await ClassEngine.instantiate(wasm());
  answerEngine = await AnswerEngine.instantiate(wasm());
});

const points = [
  [4, 4],
  [6, 4],
];
const fileText = (bytes) => new TextDecoder('utf-8', { ignoreBOM: false }).decode(bytes);

describe("the page's class runs", () => {
  it('reads a record and saves it as the class file that reads back whole, whichever kind it came from', () => {
    for (const name of [
      'runs: an older record',
      'runs: the device',
      'runs: a run in a hidden tab',
      'runs: the trial',
    ]) {
      const c = caseNamed(name);
      const read = classEngine.readRuns(c.text);
      assert.equal(read.error, 'none', name);
      assert.notEqual(read.format, 'counts', name);
      for (const tabs of [false, true]) {
        const info = { name: '2年3組', day: '2027-01-14' };
        const again = classEngine.readRuns(fileText(classEngine.classFile(info, read.runs, tabs)));
        assert.equal(again.format, 'classFile', name);
        assert.equal(again.error, 'none', name);
        // Every field back, the class's name and day given to runs without them.
        const withClass = read.runs.map((r) => ({
          ...r,
          className: r.className || info.name,
          day: r.day || info.day,
        }));
        assert.deepEqual(again.runs, withClass, `${name}, ${tabs ? 'tabs' : 'commas'}`);
      }
    }
  });

  it("flags the trial's slips and counts the rest as the engine does: 9.03 and 6.34", () => {
    const read = classEngine.readRuns(caseNamed('runs: the trial').text);
    const { checks, figures } = classEngine.check(read.runs, points);
    assert.equal(checks.length, read.runs.length);
    assert.equal(figures.both.mean.toFixed(2), '9.03');
    assert.equal(figures.one.mean.toFixed(2), '6.34');
    assert.ok(figures.both.leftOut + figures.one.leftOut >= 3, 'the stopped run and the two from (5, 4) are left out');
    const flags = new Set(checks.flatMap((c) => c.flags.map((f) => f.flag)));
    for (const f of ['stopped', 'otherStart']) assert.ok(flags.has(f), f);
    // Included on purpose, a flagged run counts.
    const at = checks.findIndex((c) => !c.counted);
    const included = read.runs.map((r, i) => (i === at ? { ...r, included: true } : r));
    const after = classEngine.check(included, points);
    assert.equal(after.checks[at].counted, true);
    assert.equal(after.figures.included, 1);
    assert.equal(
      after.figures.both.counted + after.figures.one.counted,
      figures.both.counted + figures.one.counted + 1,
    );
  });

  it('gives typed counts as runs of their mode with nothing else known, which the class file keeps', () => {
    const runs = runsOfRows([
      [9, 6],
      [null, 4],
      [7, null],
      [null, null],
    ]);
    assert.deepEqual(
      runs.map((r) => [r.mode, r.meetings, r.momo, r.seconds, r.finished]),
      [
        ['both', 9, null, null, null],
        ['one', 6, null, null, null],
        ['one', 4, null, null, null],
        ['both', 7, null, null, null],
      ],
    );
    const again = classEngine.readRuns(fileText(classEngine.classFile({ name: '', day: '' }, runs)));
    assert.deepEqual(again.runs, runs);
    assert.equal(classEngine.check(runs, points).figures.both.counted, 2);
  });

  it('keeps the runs in the store beside the rows, and leaves out a kept list that is no runs', () => {
    const runs = classEngine.readRuns(caseNamed('runs: an older record').text).runs;
    const kept = { runs, saved: runs.slice(0, 1), at: [3, 'tab-a'] };
    const text = keptText([], 3, [], [0, ''], {}, null, null, kept);
    assert.deepEqual(readKeptDoc(text, answerEngine).runs, kept);
    assert.equal(readKeptDoc(keptText([], 0, [], [0, ''], {}, null), answerEngine).runs, null);
    for (const spoilt of [
      { runs: [{ mode: 'neither', meetings: 3 }], saved: [] },
      { runs: [{ mode: 'both', meetings: 2.5 }], saved: [] },
      { runs: 'runs', saved: [] },
      { runs: [] },
    ]) {
      const doc = JSON.parse(text);
      doc.classRuns = spoilt;
      assert.equal(readKeptDoc(JSON.stringify(doc), answerEngine).runs, null, JSON.stringify(spoilt));
    }
  });

  it('keeps every tick of a box made in either of two tabs, the later winning, and both end on the stored runs', () => {
    // The browser's storage of one origin, and the storage events it sends to every other tab.
    let stored = null;
    const tabs = [];
    const storeOf = (tab) => ({
      tab,
      earlierTab: null,
      read: () => stored,
      write(text) {
        stored = text;
        for (const t of tabs) if (t.tab !== tab) t.hear(text);
        return true;
      },
      damaged: () => null,
      keepDamaged: () => true,
      dropDamaged() {},
      onOtherTab(listener) {
        tabs.push({ tab, hear: listener });
      },
    });
    const a = new KeptTable(storeOf('a'), answerEngine);
    const b = new KeptTable(storeOf('b'), answerEngine);
    a.followOtherTabs(() => {});
    b.followOtherTabs(() => {});
    a.load();
    b.load();
    const runs = classEngine.readRuns(caseNamed('runs: an older record').text).runs;
    a.setRuns(runs, runs);
    a.keep();
    assert.deepEqual(b.runs?.runs, runs);
    // b ticks the second run's box, then a the third's, then b clears its own tick again.
    const tick = (t, i, on) => {
      t.setRuns(t.runs.runs.map((r, k) => (k === i ? { ...r, included: on } : r)));
      t.keep();
    };
    tick(b, 1, true);
    tick(a, 2, true);
    assert.deepEqual(
      a.runs.runs.map((r) => r.included),
      [false, true, true],
    );
    tick(b, 1, false);
    tick(b, 1, true);
    for (const t of [a, b])
      assert.deepEqual(
        t.runs.runs.map((r) => r.included),
        [false, true, true],
      );
    assert.deepEqual(readKeptDoc(stored, answerEngine).runs.runs, a.runs.runs);
    // A class named in a tab opened later wins over the name it replaces,
    // whichever tab's name sorts first.
    a.setInfo('2年3組', '2027-01-14');
    a.keep();
    const late = new KeptTable(storeOf('0-opened-later'), answerEngine);
    late.followOtherTabs(() => {});
    late.load();
    late.setInfo('2年4組', '2027-01-14');
    late.keep();
    for (const t of [a, b, late]) assert.equal(t.info.name, '2年4組');
  });
});
