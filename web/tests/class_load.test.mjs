// The class server under a school's load, over loopback only: 10 classes of
// 40 devices (node clients of the real protocol, the npm package ws) hand in
// two runs each, with duplicates, random disconnects, malformed and forged
// messages, and the server killed (SIGKILL) and started again mid-class.
// Every run confirmed is on the teacher's page exactly once at the end.
// Prints the figures for bench/README.md. Bounded: NUMORA_LOAD_CLASSES and
// NUMORA_LOAD_DEVICES make it smaller; every wait has a deadline.
// NUMORA_CLASS_BINARY measures another build of the server (a baseline).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, it } from 'vitest';
import WebSocket from 'ws';

import { buildDir, coreApi, wasmPath } from './support.mjs';

const classes = Number(process.env.NUMORA_LOAD_CLASSES || 10);
const devicesPerClass = Number(process.env.NUMORA_LOAD_DEVICES || 40);
const runsPerDevice = 2;
const binary = process.env.NUMORA_CLASS_BINARY || join(buildDir, 'class_server/numora-class');
const work = mkdtempSync(join(tmpdir(), 'class-load-'));
afterAll(() => rmSync(work, { recursive: true, force: true }));
writeFileSync(join(work, 'index.html'), '<!doctype html><title>numora</title>');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const freePort = () =>
  new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });

// Real runs, recorded by the page's core as a page records them.
async function recordTraces(count) {
  const { Core } = await coreApi();
  const clock = { time: 0 };
  const core = await Core.instantiate(readFileSync(wasmPath), () => (clock.time += 0.0005));
  core.load(2027, 104);
  const traces = [];
  for (let i = 0; i < count; ++i) {
    const on = { Timer1: false, Timer2: false };
    const apply = (ops) => {
      for (const op of ops) if (op.control in on) on[op.control] = op.kind === 'enable';
    };
    let step = core.entryBegin(i % 2 ? -1 : 1);
    for (const a of [4, 4, 6, 4]) step = core.entryAnswer(String(a));
    apply(step.ops);
    clock.time = 36000 + i * 400;
    apply(core.start());
    for (let k = 1; (on.Timer1 || on.Timer2) && k < 2000; ++k)
      for (const t of [1, 2])
        if (on[`Timer${t}`]) {
          clock.time = 36000 + i * 400 + k * 0.2;
          apply(core.tick(t));
        }
    core.takeRunRecord();
    traces.push(JSON.parse(core.runTrace()));
  }
  return traces;
}

// numora-class with `classes` classes on 127.0.0.1:port; its classes' secrets.
function startServer(port, data) {
  const child = spawn(
    binary,
    [
      ...['--port', String(port), '--listen', '127.0.0.1', '--address', '127.0.0.1'],
      ...['--data', data, '--site', work, '--classes', String(classes)],
    ],
    { env: { ...process.env, LANG: 'C.UTF-8', LANGUAGE: '' }, stdio: ['ignore', 'pipe', 'inherit'] },
  );
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`no start: ${out}`)), 20000);
    child.stdout.on('data', (d) => {
      out += d;
      if (!/Listening on port/.test(out)) return;
      clearTimeout(timer);
      const tokens = [...out.matchAll(/\?join=([a-z2-7]{26})/g)].map((m) => m[1]);
      const keys = [...out.matchAll(/teacher=([a-z2-7]{26})/g)].map((m) => m[1]);
      resolve({ child, tokens, keys });
    });
    child.on('exit', () => reject(new Error(`ended: ${out}`)));
  });
}

describe('the class server under a school of classes', () => {
  it('keeps every confirmed run exactly once through faults, and shows each to the teacher', async () => {
    const traces = await recordTraces(16);
    const port = await freePort();
    const data = join(work, 'data');
    const url = `ws://127.0.0.1:${port}/ws`;
    const origin = `http://127.0.0.1:${port}`;
    // The server is started with its classes before any device comes.
    let server = await startServer(port, data);
    const { tokens, keys } = server;
    assert.equal(tokens.length, classes);

    const sent = new Map(); // runId -> time last sent before the teacher heard of it
    const seenByTeacher = new Map(); // runId -> time the teacher's page heard of it
    const acked = new Set();
    let killed = false;
    let stopped = false;

    // A teacher's page that comes back after a drop and counts each run once.
    const teachers = keys.map((key) => {
      const t = { key, runs: new Set() };
      const connect = () => {
        if (stopped) return;
        const ws = new WebSocket(url, { origin });
        ws.on('open', () => ws.send(JSON.stringify({ type: 'hello', v: 1, role: 'teacher', key })));
        ws.on('message', (m) => {
          const msg = JSON.parse(m);
          if (msg.type === 'class') for (const r of msg.runs) t.runs.add(r.runId);
          if (msg.type === 'run') {
            t.runs.add(msg.runId);
            if (!seenByTeacher.has(msg.runId)) seenByTeacher.set(msg.runId, performance.now());
          }
        });
        ws.on('close', () => setTimeout(connect, 200));
        ws.on('error', () => {});
        t.ws = ws;
      };
      connect();
      return t;
    });

    // A device: hands in its runs, keeps each until the server answers
    // written, sends again on every new connection; some drop at random.
    const device = (c, d) => {
      const id = `load-device-${c}-${d}`.padEnd(20, '0');
      const runs = Array.from({ length: runsPerDevice }, (_, r) => ({
        runId: `load-run-${c}-${d}-${r}`.padEnd(20, '0'),
        trace: traces[(c * devicesPerClass + d * runsPerDevice + r) % traces.length],
      }));
      return new Promise((resolve) => {
        let next = 0;
        const connect = () => {
          const ws = new WebSocket(url, { origin });
          const sendNext = () => {
            const run = runs.find((r) => !acked.has(r.runId));
            if (!run) return;
            if (!seenByTeacher.has(run.runId)) sent.set(run.runId, performance.now());
            ws.send(JSON.stringify({ type: 'run', runId: run.runId, trace: run.trace }));
            if (Math.random() < 0.1) ws.send(JSON.stringify({ type: 'run', runId: run.runId, trace: run.trace }));
            if (Math.random() < 0.05) setTimeout(() => ws.terminate(), Math.random() * 50);
          };
          ws.on('open', () =>
            ws.send(JSON.stringify({ type: 'hello', v: 1, role: 'student', token: tokens[c], device: id })),
          );
          ws.on('message', (m) => {
            const msg = JSON.parse(m);
            if (msg.type === 'welcome') {
              for (const r of msg.written) acked.add(r);
              if (runs.every((r) => acked.has(r.runId))) {
                ws.close();
                resolve();
                return;
              }
              setTimeout(sendNext, next++ === 0 ? Math.random() * 3000 : 0);
            } else if (msg.type === 'written') {
              acked.add(msg.runId);
              if (runs.every((r) => acked.has(r.runId))) {
                ws.close();
                resolve();
                return;
              }
              setTimeout(sendNext, 500 + Math.random() * 2000);
            } else if (msg.type === 'later') setTimeout(sendNext, msg.retryAfter * 1000);
          });
          ws.on('close', () => {
            if (!runs.every((r) => acked.has(r.runId))) setTimeout(connect, 200 + Math.random() * 300);
          });
          ws.on('error', () => {});
        };
        connect();
      });
    };

    // Malformed and forged messages from devices that are not in the class.
    const hostile = async () => {
      const answers = [];
      const forged = { ...traces[0], result: { ...traces[0].result, meetings: traces[0].result.meetings + 5 } };
      const cases = [
        [{ type: 'hello', v: 1, role: 'student', token: tokens[0], device: 'hostile-device-0000001' }, forged],
        [{ type: 'hello', v: 1, role: 'student', token: 'a'.repeat(26), device: 'hostile-device-0000002' }, null],
        ['not json', null],
        ['x'.repeat(200 * 1024), null],
      ];
      for (const [hello, run] of cases) {
        const ws = new WebSocket(url, { origin });
        await new Promise((resolve) => {
          ws.on('open', () => ws.send(typeof hello === 'string' ? hello : JSON.stringify(hello)));
          ws.on('message', (m) => {
            const msg = JSON.parse(m);
            if (msg.type === 'welcome' && run)
              ws.send(JSON.stringify({ type: 'run', runId: 'hostile-run-000000001', trace: run }));
            if (msg.type === 'refused') answers.push(msg.reason);
            if (msg.type === 'refused') ws.close();
          });
          ws.on('close', (code, reason) => {
            answers.push(String(reason) || String(code));
            resolve();
          });
          ws.on('error', () => {});
        });
      }
      return answers;
    };

    const started = performance.now();
    const all = [];
    for (let c = 0; c < classes; ++c) for (let d = 0; d < devicesPerClass; ++d) all.push(device(c, d));
    const hostileAnswers = hostile();

    // Kill the server once about half the runs are written, start it again.
    const total = classes * devicesPerClass * runsPerDevice;
    const deadline = started + 120000;
    while (acked.size < total / 2 && performance.now() < deadline) await sleep(50);
    server.child.kill('SIGKILL');
    killed = true;
    const killedAt = performance.now();
    const ackedBeforeKill = new Set(acked);
    await sleep(300);
    server = await startServer(port, data);
    assert.deepEqual([...server.tokens].sort(), [...tokens].sort(), 'the same classes open again');
    const restartedAt = performance.now();

    // The deadline's timer is cleared once every device is done, so that it
    // does not keep the test running to its end.
    let deadlineTimer;
    await Promise.race([
      Promise.all(all),
      new Promise((r) => (deadlineTimer = setTimeout(r, Math.max(0, deadline - performance.now())))),
    ]);
    clearTimeout(deadlineTimer);
    const elapsed = performance.now() - started;
    assert.equal(acked.size, total, `every run written (${acked.size} of ${total})`);
    const refusedReasons = await hostileAnswers;
    // Let the teachers' pages catch up, then check what each shows.
    await sleep(1000);
    stopped = true;
    for (const t of teachers) t.ws.close();
    let shown = 0;
    for (let c = 0; c < classes; ++c) {
      const ids = [...teachers[c].runs];
      assert.equal(ids.filter((r) => r.startsWith(`load-run-${c}-`)).length, devicesPerClass * runsPerDevice);
      assert.ok(!ids.some((r) => r.startsWith('hostile')), 'no forged run on the teacher page');
      shown += ids.length;
    }
    for (const r of ackedBeforeKill) assert.ok(acked.has(r));
    // From the sending that arrived to the teacher's page, for runs that did
    // not wait out the kill.
    const latencies = [...seenByTeacher]
      .filter(([r, t]) => sent.has(r) && (t < killedAt || sent.get(r) > restartedAt))
      .map(([r, t]) => t - sent.get(r));
    server.child.kill('SIGTERM');
    console.log(
      JSON.stringify({
        classes,
        devices: classes * devicesPerClass,
        runs: total,
        shown,
        seconds: +(elapsed / 1000).toFixed(1),
        teacherLatencyMs: {
          median: Math.round(pct(latencies, 0.5)),
          p95: Math.round(pct(latencies, 0.95)),
          max: Math.round(pct(latencies, 1)),
        },
        restartMs: Math.round(restartedAt - killedAt),
        hostile: refusedReasons,
        killedMidClass: killed,
      }),
    );
  });
});
