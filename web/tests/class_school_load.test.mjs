// @ts-check
// A school at once on one class server, over loopback: 10 classes of 40
// devices (400 connections), node clients speaking the real protocol, each
// device handing in two real runs of the web core (one finished, one
// stopped). On the way: devices that drop their line before the answer and
// send again, duplicates, runs sent out of order, the server killed (SIGKILL)
// and started again mid-class, and malformed, oversized and forged messages.
// Every confirmed run must be in its class exactly once, on the teacher's
// screens and in what the server reopened from its journal; nothing forged
// gets in. It reports how long each arrival took to reach the teacher's
// screen (bench/README.md).
import assert from 'node:assert/strict';
import { afterAll, describe, it } from 'vitest';
import WebSocket from 'ws';

import { classServerBuilt, startClassServer } from './class_server.mjs';
import { loadCore, scratchDir } from './support.mjs';

const classes = 10;
const perClass = 40;
// The devices begin their hand-in spread over this many seconds: 40 runs a
// second, some thirty times a school's lesson, where runs end as they will.
// NUMORA_LOAD_SPREAD=0 has the whole school hand in at the same moment.
const spreadSeconds = Number(process.env.NUMORA_LOAD_SPREAD ?? 20);
const data = scratchDir('class-load');
let server;
let screens = [];
let writtenCount = 0; // answers "written" heard, each run once
const acked = new Map(); // runId → when its device first heard "written"

// A deterministic source of choices, so that a failure can be played again.
let seed = 0x2545f491;
const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32;

// Two runs of device i as the page's core plays them: on a clock that steps
// 0.2 s a tick, finished, then stopped after a few seconds.
function deviceRuns(core, i) {
  core.load(i, 0x9e3779b9);
  const runs = [];
  for (const [stopAfter, mode] of [
    [null, i % 2 ? 1 : -1],
    [5 + (i % 40), i % 2 ? -1 : 1],
  ]) {
    core.entryBegin(mode);
    for (const a of ['4', '4', '6', '4']) core.entryAnswer(a);
    let time = 30000 + i * 7.3 + runs.length * 400;
    Object.defineProperty(core.clock, 'time', { get: () => Math.fround(time), configurable: true });
    const on = { Timer1: true, Timer2: true };
    core.start();
    for (let k = 1; on.Timer1 || on.Timer2; ++k) {
      time += 0.2;
      if (stopAfter !== null && k > stopAfter) {
        core.stop();
        break;
      }
      for (const timer of [1, 2])
        if (on[`Timer${timer}`])
          for (const op of core.tick(timer)) if (op.kind === 'disable' && op.control in on) on[op.control] = false;
    }
    runs.push({ runId: `load-${i}-${runs.length}-${'x'.repeat(10)}`, trace: core.runTrace() });
  }
  return runs;
}

const origin = () => `http://127.0.0.1:${server.port}`;
const open = () => new WebSocket(`ws://127.0.0.1:${server.port}/ws`, { origin: origin(), maxPayload: 1 << 22 });

// A teacher's screen: every event with the time it arrived, from a line
// opened again after each loss.
function teacherScreen(key) {
  const screen = { runs: new Map(), refused: new Set(), closed: false };
  const connect = () => {
    if (screen.closed) return;
    const s = open();
    screen.socket = s;
    s.on('open', () => s.send(JSON.stringify({ type: 'hello', v: 1, role: 'teacher', key })));
    s.on('message', (d) => {
      const m = JSON.parse(String(d));
      const at = performance.now();
      if (m.type === 'class') for (const r of m.runs) if (!screen.runs.has(r.runId)) screen.runs.set(r.runId, { at });
      if (m.type === 'run') {
        assert.ok(!screen.runs.has(m.runId), `${m.runId} arrives once`);
        screen.runs.set(m.runId, { at, live: true });
      }
      if (m.type === 'refused') screen.refused.add(m.runId);
    });
    s.on('error', () => {});
    s.on('close', () => setTimeout(connect, 200));
  };
  connect();
  return screen;
}

// A device: hands in its runs until each is answered written, through every
// loss of its line. Its faults: sending a run twice, the second before the
// first, dropping the line right after a send.
function device(token, id, runs, faults, sent) {
  const done = new Map(); // runId → 'written' | 'refused'
  let socket;
  let finished;
  const over = new Promise((ok) => (finished = ok));
  const sendAll = () => {
    const waiting = runs.filter((r) => !done.has(r.runId));
    const order = faults.outOfOrder ? [...waiting].reverse() : waiting;
    for (const r of order) {
      const message = JSON.stringify({ type: 'run', runId: r.runId, trace: JSON.parse(r.trace) });
      if (!sent.has(r.runId)) sent.set(r.runId, performance.now());
      socket.send(message);
      if (faults.duplicate) socket.send(message);
    }
    if (faults.drop && waiting.length && random() < 0.5) setTimeout(() => socket.terminate(), random() * 5);
  };
  const connect = () => {
    socket = open();
    socket.on('open', () =>
      socket.send(JSON.stringify({ type: 'hello', v: 1, role: 'student', token, device: id, name: id.slice(-4) })),
    );
    socket.on('message', (d) => {
      const m = JSON.parse(String(d));
      if (m.type === 'welcome') {
        for (const w of m.written) done.set(w, 'written');
        sendAll();
      } else if (m.type === 'written' || m.type === 'refused') {
        if (m.type === 'written' && !done.has(m.runId)) {
          ++writtenCount;
          acked.set(m.runId, performance.now());
        }
        done.set(m.runId, m.type);
      } else if (m.type === 'later')
        setTimeout(() => socket.readyState === WebSocket.OPEN && sendAll(), m.retryAfter * 1000);
      if (runs.every((r) => done.has(r.runId))) {
        finished(done);
        socket.close();
      }
    });
    socket.on('error', () => {});
    socket.on('close', () => {
      if (!runs.every((r) => done.has(r.runId))) setTimeout(connect, 100 + random() * 400);
    });
  };
  connect();
  return over;
}

// What a bad client gets: the close's code and reason, or the answer it was sent.
function badClient(messages) {
  return new Promise((ok) => {
    const s = open();
    const heard = [];
    s.on('open', () => messages.forEach((m) => s.send(m)));
    s.on('message', (d) => {
      heard.push(JSON.parse(String(d)));
      if (heard.at(-1).type === 'refused') s.close();
    });
    s.on('error', () => {});
    // The server closes a line that says nothing within 10 s; one still open
    // after that is reported as open.
    const left = setTimeout(() => ok({ code: null, reason: 'open', heard }), 12000);
    s.on('close', (code, reason) => {
      clearTimeout(left);
      ok({ code, reason: String(reason), heard });
    });
  });
}

// Skipped where numora-class is not built.
describe.skipIf(!classServerBuilt)('a school on one class server', () => {
  afterAll(async () => {
    for (const s of screens) {
      s.closed = true;
      s.socket?.close();
    }
    await server?.stop();
  });

  it('takes 800 runs of 400 devices in 10 classes exactly once through faults, a killed server and forgeries', async () => {
    const core = await loadCore();
    const t0 = performance.now();
    const runsOf = Array.from({ length: classes * perClass }, (_, i) => deviceRuns(core, i));
    const generating = performance.now() - t0;
    server = await startClassServer({ data, classes });
    assert.equal(server.classes.length, classes);
    // The classes as first opened; the server opens them again in an order of its own.
    const opened = server.classes;
    screens = opened.map((c) => teacherScreen(c.key));
    const sent = new Map();

    const started = performance.now();
    const devices = [];
    for (let i = 0; i < classes * perClass; ++i) {
      const c = opened[i % classes];
      const faults = { duplicate: i % 7 === 0, outOfOrder: i % 5 === 0, drop: i % 4 === 0 };
      const id = `load-device-${String(i).padStart(4, '0')}`;
      const begin = random() * spreadSeconds * 1000;
      devices.push(new Promise((ok) => setTimeout(() => ok(device(c.token, id, runsOf[i], faults, sent)), begin)));
    }

    // The bad clients, while the class goes on.
    const good = JSON.parse(runsOf[0][0].trace);
    const forged = { ...good, result: { ...good.result, meetings: good.result.meetings + 1 } };
    // One reseed's reading changed by its last bit: every later draw differs.
    const edited = { ...good, ticks: good.ticks.map((t, k) => (k === 10 ? [t[0], t[1], t[2] + 1] : t)) };
    const hello = JSON.stringify({
      type: 'hello',
      v: 1,
      role: 'student',
      token: opened[0].token,
      device: 'load-forger-000001',
    });
    const bad = await Promise.all([
      badClient(['{not json']),
      badClient([JSON.stringify({ type: 'hello', v: 1, role: 'student', token: opened[0].token })]),
      badClient([JSON.stringify({ type: 'run', runId: 'before-hello-000001', trace: good })]),
      badClient([]),
      badClient([
        JSON.stringify({ type: 'hello', v: 1, role: 'student', token: 'a'.repeat(26), device: 'x'.repeat(16) }),
      ]),
      badClient([JSON.stringify({ type: 'hello', v: 1, role: 'teacher', key: 'b'.repeat(26) })]),
      badClient([
        hello,
        JSON.stringify({ type: 'run', runId: 'huge-run-00000001', trace: good, pad: 'x'.repeat(200000) }),
      ]),
      badClient([hello, JSON.stringify({ type: 'run', runId: 'forged-run-000001', trace: forged })]),
      badClient([hello, JSON.stringify({ type: 'run', runId: 'edited-run-000001', trace: edited })]),
      badClient([hello, JSON.stringify({ type: 'pause', paused: true })]),
    ]);

    // The server killed once about half the runs are in, and started again.
    while (writtenCount < classes * perClass) await new Promise((r) => setTimeout(r, 5));
    await server.kill();
    const killedAt = performance.now();
    server = await startClassServer({ data, port: server.port, classes });
    const restart = performance.now() - killedAt;

    const answers = await Promise.all(devices);
    const handedIn = performance.now() - started;
    const written = new Set(answers.flatMap((d) => [...d].filter(([, a]) => a === 'written').map(([id]) => id)));
    assert.equal(written.size, classes * perClass * 2, 'every real run is written');

    // Each teacher's screen, and the class as a fresh screen gets it from the
    // reopened journal: each written run of the class once, nothing forged.
    for (let c = 0; c < classes; ++c) {
      const ids = new Set(runsOf.filter((_, i) => i % classes === c).flatMap((rs) => rs.map((r) => r.runId)));
      const deadline = performance.now() + 10000;
      while (screens[c].runs.size < ids.size && performance.now() < deadline)
        await new Promise((r) => setTimeout(r, 50));
      assert.deepEqual([...screens[c].runs.keys()].sort(), [...ids].sort(), `class ${c}'s screen`);
      const fresh = await new Promise((ok) => {
        const s = open();
        s.on('open', () => s.send(JSON.stringify({ type: 'hello', v: 1, role: 'teacher', key: opened[c].key })));
        s.on('message', (d) => {
          const m = JSON.parse(String(d));
          if (m.type === 'class') {
            s.close();
            ok(m);
          }
        });
      });
      const runIds = fresh.runs.map((r) => r.runId);
      assert.equal(new Set(runIds).size, runIds.length, `class ${c}: no run twice`);
      assert.deepEqual([...runIds].sort(), [...ids].sort(), `class ${c}: the journal's runs`);
    }
    // Closed with the protocol's reason, or (a refused run) answered with
    // it; a message past the size limit is never read: closed with 1009.
    const closedWith = bad.map((b) => (b.code === 1009 ? 1009 : b.reason || b.heard.at(-1)?.reason));
    assert.deepEqual(closedWith, [
      'bad-json',
      'bad-schema',
      'bad-schema',
      'no-hello',
      'bad-token',
      'bad-key',
      1009,
      'replay',
      'replay',
      'bad-schema',
    ]);
    assert.ok(screens[0].refused.has('forged-run-000001'), "the forgery is listed on the teacher's screen");

    // How long a run took to the teacher's screen (those that arrived live,
    // not in a whole class after a reconnection): from its device's first
    // send, queueing and the outage included, and from the answer "written"
    // its device heard (negative: the screen heard first).
    const fromSend = [];
    const fromAnswer = [];
    for (const s of screens)
      for (const [id, r] of s.runs)
        if (r.live) {
          fromSend.push(r.at - sent.get(id));
          if (acked.has(id)) fromAnswer.push(r.at - acked.get(id));
        }
    const figures = (list) => {
      list.sort((x, y) => x - y);
      const at = (q) => list[Math.min(list.length - 1, Math.floor(q * list.length))].toFixed(1);
      return { median: at(0.5), p95: at(0.95), p99: at(0.99), max: at(1) };
    };
    console.log(
      JSON.stringify({
        devices: classes * perClass,
        runs: written.size,
        liveArrivals: fromSend.length,
        msFromSendToTeacher: figures(fromSend),
        msFromWrittenToTeacher: figures(fromAnswer),
        handInSeconds: (handedIn / 1000).toFixed(1),
        restartMs: restart.toFixed(0),
        generatingSeconds: (generating / 1000).toFixed(1),
      }),
    );
  });
});
