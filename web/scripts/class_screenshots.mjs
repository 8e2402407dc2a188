// Screenshots of the class's hand-in for the guide, from the real class
// server on 127.0.0.1 with the built site: the teacher's live page at
// 1280 × 720 once 28 devices have handed in a run of each mode (runs the
// web core plays, handed in over the real protocol), and a student's page
// at 1024 × 768 with its class panel open after a run reached the teacher:
// docs/screenshots/web-class-*.png. After a build: node web/scripts/class_screenshots.mjs.
import { join } from 'node:path';

import WebSocket from 'ws';

import { enter, openPage, sleep, startBrowser } from '../tests/browser.mjs';
import { startClassServer } from '../tests/class_server.mjs';
import { loadCore, rootDir, scratchDir } from '../tests/support.mjs';

const out = (name) => join(rootDir, 'docs/screenshots', `web-class-${name}.png`);
const server = await startClassServer({ data: scratchDir('class-screenshots') });
const [klass] = server.classes;

// A finished run of each mode from the form's first points, as a page's
// core plays it on a clock that steps 0.2 s a tick.
const core = await loadCore();
function finishedRun(seed, mode) {
  core.load(seed, 0x9e3779b9);
  core.entryBegin(mode);
  for (const a of ['4', '4', '6', '4']) core.entryAnswer(a);
  let time = 36000 + seed * 7.3;
  Object.defineProperty(core.clock, 'time', { get: () => Math.fround(time), configurable: true });
  const on = { Timer1: true, Timer2: true };
  core.start();
  while (on.Timer1 || on.Timer2) {
    time += 0.2;
    for (const timer of [1, 2])
      if (on[`Timer${timer}`])
        for (const op of core.tick(timer)) if (op.kind === 'disable' && op.control in on) on[op.control] = false;
  }
  return JSON.parse(core.runTrace());
}

// A device that joins under a name and hands in its runs, one after another.
const handIn = (name, device, traces) =>
  new Promise((done) => {
    const s = new WebSocket(`ws://127.0.0.1:${server.port}/ws`, { origin: `http://127.0.0.1:${server.port}` });
    let next = 0;
    const send = () => s.send(JSON.stringify({ type: 'run', runId: `${device}-run-${next}`, trace: traces[next] }));
    s.on('open', () =>
      s.send(JSON.stringify({ type: 'hello', v: 1, role: 'student', token: klass.token, device, name })),
    );
    s.on('message', (d) => {
      const m = JSON.parse(String(d));
      if (m.type === 'welcome') send();
      if (m.type === 'written' && ++next < traces.length) send();
      else if (m.type === 'written') s.close();
    });
    s.on('close', done);
  });

const { browser, close } = await startBrowser();
const { page: teacher } = await openPage(browser, klass.teacher, { width: 1280, height: 720 });
await teacher.waitForSelector('#live-class[data-state=live]');
for (let i = 1; i <= 28; ++i)
  await handIn(`${i}番`, `screenshot-device-${String(i).padStart(4, '0')}`, [
    finishedRun(i, 1),
    finishedRun(100 + i, -1),
  ]);

// A student from the QR code's address: a short run, stopped, reaches the teacher.
const { page: student } = await openPage(await browser.createBrowserContext(), klass.join, {
  width: 1024,
  height: 768,
});
await student.waitForFunction(() => document.getElementById('class-status').textContent === 'クラスに参加しています');
await student.type('#class-name', '29番');
await student.click('#class-send-name');
await enter(student, 'Command2', ['4', '4', '6', '4']);
await student.click('#Form1-Command5');
await sleep(2500);
await student.click('#Form1-Command4');
await student.waitForFunction(() => document.getElementById('class-status').textContent === '先生に届きました');
await student.evaluate(() => document.activeElement?.blur());
await student.screenshot({ path: out('student-1024x768') });

await teacher.bringToFront();
await teacher.waitForFunction(() => document.getElementById('live-class').dataset.runs === '57');
await teacher.evaluate(() => document.getElementById('live-class').scrollIntoView());
await teacher.screenshot({ path: out('teacher-1280x720') });
// Further down: the class's means, how far they may lie by chance, the controls and the runs.
await teacher.evaluate(() => document.getElementById('live-means').scrollIntoView());
await teacher.screenshot({ path: out('teacher-means-1280x720') });
await close();
await server.stop();
