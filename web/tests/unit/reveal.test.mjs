// @ts-check
// The teacher's setting of when the answer is seen, without a browser: the
// page's address read, the clock reaching the time, and a class server's
// choice over both. (tests/classroom.test.mjs sees it on the page.)
import assert from 'node:assert/strict';
import { describe, it } from 'vitest';
import { answerGate, revealMinute } from '../../src/experiment/reveal.ts';

describe("the teacher's setting of when the answer is seen", () => {
  it('reads the address: none, hidden, a time of day, and a slip that still hides', () => {
    const at = (h, m) => () => new Date(2027, 0, 14, h, m, 30);
    const cases = [
      { search: '', clock: at(9, 0), state: { shown: true } },
      { search: '?answer=hidden', clock: at(9, 0), state: { shown: false, at: null } },
      { search: '?answer=14:30', clock: at(14, 29), state: { shown: false, at: '14:30' } },
      { search: '?answer=14:30', clock: at(14, 30), state: { shown: true } },
      { search: '?answer=９：０５', clock: at(9, 4), state: { shown: false, at: '9:05' } },
      { search: '?answer=25:00', clock: at(9, 0), state: { shown: false, at: null } },
      { search: '?answer=', clock: at(9, 0), state: { shown: false, at: null } },
      { search: '?lang=ja', clock: at(9, 0), state: { shown: true } },
    ];
    for (const c of cases) assert.deepEqual(answerGate(c.search, c.clock).state(), c.state, c.search);
    assert.equal(revealMinute('0:00'), 0);
    assert.equal(revealMinute('23:59'), 23 * 60 + 59);
    assert.equal(revealMinute('24:00'), null);

    // The clock reaches the time: every listener hears it once, and a class
    // server's choice overrides the address either way.
    let now = new Date(2027, 0, 14, 14, 29, 59);
    const gate = answerGate('?answer=14:30', () => now);
    const heard = [];
    gate.onChange((s) => heard.push(s.shown));
    gate.check();
    assert.deepEqual(heard, []);
    now = new Date(2027, 0, 14, 14, 30, 0);
    gate.check();
    gate.check();
    assert.deepEqual(heard, [true]);
    gate.decide(false);
    assert.deepEqual(gate.state(), { shown: false, at: null });
    gate.decide(true);
    assert.deepEqual(heard, [true, false, true]);
  });
});
