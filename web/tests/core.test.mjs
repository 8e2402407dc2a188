// The core compiled to WebAssembly, driven through the page's C interface,
// against the native build's own headless run.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, it } from 'node:test';

import { loadCore, referencePath } from './support.mjs';

// seedHigh seedLow startTime mode momo dog. Start times near midnight make
// runs that cross it; equal points and corners try the edge rule and the
// meeting from one spot.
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
  apply(core.start(start));
  let dogTicks = 0,
    momoTicks = 0,
    finished = false;
  for (let k = 1; k <= 9000; ++k) {
    let t = start + k * 0.2;
    if (t >= 86400) t -= 86400;
    const time = Math.fround(t);
    if (on.Timer1) {
      apply(core.tick(1, time));
      ++dogTicks;
    }
    if (on.Timer2) {
      apply(core.tick(2, time));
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
  const answers = [
    ['4', 4],
    ['0', 0],
    ['10', 10],
    ['', null],
    ['abc', 0],
    ['   ', 0],
    ['3abc', 3],
    ['1 0', 10],
    ['2.5', 2],
    ['3.5', 4],
    ['9.5', 10],
    ['10.4', null],
    ['-1', null],
    ['-0.4', null],
    ['11', null],
    ['５', 5],
    ['１０', 10],
    ['　３', 3],
    ['２．５', 2],
    ['－１', null],
    ['１１', null],
    ['三', 0],
    ['&HA', 10],
    ['1e2', null],
  ];
  for (const [text, stored] of answers) {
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
    core.start(1000);
    const running = core.tick(1, 1000.2);
    assert.ok(running.some((o) => o.kind === 'move' && o.control === 'Picture2'));
    // The run finishes by Timer1 first; an entry starts before Timer2's last tick.
    core.tick(1, 1180.4);
    const begin = core.entryBegin(-1);
    assert.equal(begin.question, 0);
    const tick2 = core.tick(2, 1180.4);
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
