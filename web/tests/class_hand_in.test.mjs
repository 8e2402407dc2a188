// The class's hand-in in real browsers against the real class server on
// 127.0.0.1: the teacher's page opened with the teacher key, a student page
// in Chromium and one in WebKit joining from the QR code's address, one more
// by the typed class code; runs handed in, the network lost and back, the
// server killed and started again, a reload with a run not yet sent, a run
// edited on the device: the teacher's page shows every written run exactly
// once and the edited one refused.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import WebSocket from 'ws';

import { enter, openPage, sleep, startBrowser } from './browser.mjs';
import { classServerBuilt, startClassServer } from './class_server.mjs';
import { scratchDir } from './support.mjs';
import { startWebKit } from './webkit_driver.mjs';

const data = scratchDir('class-hand-in');
let server, klass, chromium, closeChromium, webkit, teacher, a, b;

// A clock thirty times as fast, from the page's first script on: a run's
// 180 seconds pass in six, through the same core and the same hand-in.
const fastClock = () => {
  const Real = Date;
  const t0 = Real.now();
  const now = () => t0 + (Real.now() - t0) * 30;
  globalThis.Date = class extends Real {
    constructor(...args) {
      if (args.length) super(...args);
      else super(now());
    }
    static now() {
      return now();
    }
  };
};

const outbox = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('numora-class-outbox') ?? '[]'));
const states = async (page) => (await outbox(page)).map((r) => r.state);
const waitForStates = (page, expected) =>
  page.waitForFunction(
    (e) => JSON.stringify(JSON.parse(localStorage.getItem('numora-class-outbox') ?? '[]').map((r) => r.state)) === e,
    { timeout: 60000 },
    JSON.stringify(expected),
  );

// A run in Chromium with the default points: stopped after a moment, or
// played to its end.
async function chromiumRun(page, { stop }) {
  await enter(page, 'Command2', ['4', '4', '6', '4']);
  await page.click('#Form1-Command5');
  if (stop) {
    await page.waitForFunction(() => / [1-9] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
    await page.click('#Form1-Command4');
  } else {
    await page.waitForFunction(() => !document.getElementById('Form1-Command2').disabled, { timeout: 60000 });
  }
}

// A stopped run in WebKit, its boxes confirmed with their defaults.
async function webkitRun() {
  await webkit.click('#Form1-Command3');
  for (let i = 0; i < 4; ++i) {
    await webkit.until('return document.querySelector("dialog[open] input") !== null');
    await webkit.click('dialog[open] .buttons button');
  }
  await webkit.click('#Form1-Command5');
  await webkit.until('return / [1-9] \\/ 180 秒$/.test(document.getElementById("Form1-Label4").textContent)');
  await webkit.click('#Form1-Command4');
}
const webkitStates = () =>
  webkit.run('return JSON.parse(localStorage.getItem("numora-class-outbox") || "[]").map((r) => r.state)');
async function webkitWaitForStates(expected) {
  await webkit.until(
    `return JSON.stringify(JSON.parse(localStorage.getItem("numora-class-outbox") || "[]").map((r) => r.state)) === ${JSON.stringify(JSON.stringify(expected))}`,
    60000,
  );
}

// The runs the teacher's page shows, by run id, in both of its tables.
const teacherRuns = () =>
  teacher.evaluate(() => [...document.querySelectorAll('#live-class tr[data-run]')].map((r) => r.dataset.run));

describe('the class hand-in', { skip: !classServerBuilt && 'numora-class is not built' }, () => {
  before(async () => {
    server = await startClassServer({ data });
    [klass] = server.classes;
    ({ browser: chromium, close: closeChromium } = await startBrowser());
    webkit = await startWebKit();
  });
  after(async () => {
    await webkit?.close();
    await closeChromium?.();
    await server?.stop();
  });

  it('takes every run from Chromium, WebKit and a typed code exactly once, through a lost network, a killed server and a reload', async () => {
    ({ page: teacher } = await openPage(chromium, klass.teacher, { width: 1280, height: 720 }));
    await teacher.waitForSelector('#live-class[data-state=live]');
    assert.equal(await teacher.$eval('#live-code', (e) => e.textContent), `クラスの番号：${klass.code}`);
    assert.equal(await teacher.$eval('#live-address', (e) => e.textContent), klass.join);
    // The QR code is the server's, drawn with its quiet zone.
    assert.ok(await teacher.$eval('#live-qr svg', (s) => s.viewBox.baseVal.width >= 21 + 8));

    // Chromium from the QR code's address, on a fast clock: a whole run.
    a = await chromium.newPage();
    await a.evaluateOnNewDocument(fastClock);
    await a.setViewport({ width: 1280, height: 720 });
    await a.goto(klass.join);
    await a.waitForSelector('html[data-ready]');
    await a.waitForFunction(() => document.getElementById('class-status').textContent === 'クラスに参加しています');
    assert.equal(
      await a.$eval('#class-panel', (p) => p.checkVisibility()),
      true,
      'the class panel opens from the QR code',
    );
    await a.type('#class-name', '3番');
    await a.click('#class-send-name');
    await chromiumRun(a, { stop: false });
    await waitForStates(a, ['delivered']);
    assert.equal(await a.$eval('#class-status', (e) => e.textContent), '先生に届きました');

    // WebKit from the same address.
    await webkit.go(klass.join);
    await webkit.until('return document.documentElement.dataset.ready === "true"');
    await webkit.until('return document.getElementById("class-status").textContent === "クラスに参加しています"');
    await webkitRun();
    await webkitWaitForStates(['delivered']);
    assert.equal(await webkit.run('return document.getElementById("class-status").textContent'), '先生に届きました');

    // A device without the QR code types the class code (a device of its own: storage of its own).
    ({ page: b } = await openPage(await chromium.createBrowserContext(), `http://127.0.0.1:${server.port}/`, {
      width: 1024,
      height: 768,
    }));
    await b.waitForSelector('#class-button');
    await b.click('#class-button');
    await b.type('#class-code', klass.code);
    await b.click('#class-join');
    await b.waitForFunction(() => document.getElementById('class-status').textContent === 'クラスに参加しています');
    await chromiumRun(b, { stop: true });
    await waitForStates(b, ['delivered']);

    // Chromium offline: the run waits on the device, and goes when the network is back.
    await a.bringToFront();
    await a.setOfflineMode(true);
    await chromiumRun(a, { stop: true });
    await sleep(1500);
    assert.deepEqual(await states(a), ['delivered', 'waiting']);
    assert.notEqual(await a.$eval('#class-status', (e) => e.textContent), '先生に届きました');
    await a.setOfflineMode(false);
    await waitForStates(a, ['delivered', 'delivered']);

    // The server killed mid-class: runs wait, and go once it is back on the same port and data.
    await server.kill();
    await webkitRun();
    await b.bringToFront();
    await chromiumRun(b, { stop: true });
    await sleep(1000);
    assert.deepEqual(await webkitStates(), ['delivered', 'waiting']);
    assert.deepEqual(await states(b), ['delivered', 'waiting']);
    server = await startClassServer({ data, port: server.port });
    assert.equal(server.classes[0].token, klass.token, 'the class is open again');
    await webkitWaitForStates(['delivered', 'delivered']);
    await waitForStates(b, ['delivered', 'delivered']);

    // Handed in while paused: kept, across a reload; one of them edited on
    // the device (a count changed) is refused with its reason.
    // A page in the background draws no frames: each page is brought to the
    // front before it is worked.
    await teacher.bringToFront();
    await teacher.waitForFunction(() => document.getElementById('live-class').dataset.state === 'live');
    await teacher.click('#live-pause');
    await teacher.waitForFunction(() => document.getElementById('live-pause').getAttribute('aria-pressed') === 'true');
    await a.bringToFront();
    await chromiumRun(a, { stop: true });
    await chromiumRun(a, { stop: true });
    await sleep(1500);
    assert.deepEqual(await states(a), ['delivered', 'delivered', 'waiting', 'waiting']);
    await a.evaluate(() => {
      const runs = JSON.parse(localStorage.getItem('numora-class-outbox'));
      const trace = JSON.parse(runs[3].trace);
      trace.result.meetings += 1;
      runs[3].trace = JSON.stringify(trace);
      localStorage.setItem('numora-class-outbox', JSON.stringify(runs));
    });
    await teacher.bringToFront();
    await teacher.click('#live-pause');
    await a.bringToFront();
    await a.reload();
    await a.waitForSelector('html[data-ready]');
    await waitForStates(a, ['delivered', 'delivered', 'delivered', 'refused']);
    const refusedRow = await a.$eval('#class-runs tr[data-state=refused] .class-run-state', (c) => c.textContent);
    assert.match(refusedRow, /^受け付けられませんでした：同じ実験をやり直すと/);

    // The teacher's page: every written run once, the edited one refused.
    await teacher.bringToFront();
    const written = [
      ...(await outbox(a)).filter((r) => r.state === 'delivered'),
      ...(await outbox(b)),
      ...(await webkit.run('return JSON.parse(localStorage.getItem("numora-class-outbox"))')),
    ].map((r) => r.id);
    assert.equal(written.length, 7);
    await teacher.waitForFunction((n) => document.querySelectorAll('#live-class tr[data-run]').length === n, {}, 7);
    const shown = await teacherRuns();
    assert.deepEqual([...shown].sort(), [...written].sort(), 'each written run once');
    const refused = await teacher.$$eval('#live-refused li', (l) => l.map((e) => [e.dataset.run, e.textContent]));
    assert.equal(refused.length, 1);
    assert.equal(refused[0][0], (await outbox(a))[3].id);
    assert.match(refused[0][1], /^3番：同じ実験をやり直すと/);
    assert.equal(await teacher.$$eval('#live-runs tr[data-run]', (r) => r.length), 1, 'one finished run');
    assert.match(await teacher.$eval('#live-runs tbody tr', (r) => r.textContent), /3番/);
    assert.equal(await teacher.$eval('#live-both', (e) => e.textContent), '「２人が動くとき」を提出した端末：1 台');
  });

  it("lists a forged run as refused, and shows a device's name as text, never as markup", async () => {
    const socket = new WebSocket(`ws://127.0.0.1:${server.port}/ws`, { origin: `http://127.0.0.1:${server.port}` });
    const heard = [];
    socket.on('message', (d) => heard.push(JSON.parse(String(d))));
    await new Promise((ok) => socket.on('open', ok));
    const name = '<b>x</b>';
    socket.send(
      JSON.stringify({ type: 'hello', v: 1, role: 'student', token: klass.token, device: 'forger-device-0001', name }),
    );
    const trace = JSON.parse((await outbox(a))[0].trace);
    trace.result.meetings += 3;
    socket.send(JSON.stringify({ type: 'run', runId: 'forged-run-0000001', trace }));
    while (!heard.some((m) => m.type === 'refused')) await sleep(50);
    socket.close();
    await teacher.waitForFunction(() => document.querySelector('#live-refused li[data-run="forged-run-0000001"]'));
    const li = await teacher.$eval('#live-refused li[data-run="forged-run-0000001"]', (e) => [
      e.textContent,
      e.children.length,
    ]);
    assert.deepEqual(li, [
      `${name}：同じ実験をやり直すと記録と違う結果になりました（数を書き込んだり変えたりした記録です）`,
      0,
    ]);
  });

  it("removes a run and a device from the teacher's page: gone from its tables, and the device told", async () => {
    await teacher.bringToFront();
    const [first, second] = (await outbox(b)).map((r) => r.id);
    teacher.once('dialog', (d) => d.accept());
    await teacher.click(`#live-class tr[data-run="${first}"] .live-remove`);
    await teacher.waitForFunction((id) => !document.querySelector(`#live-class tr[data-run="${id}"]`), {}, first);
    assert.ok(await teacher.$(`#live-class tr[data-run="${second}"]`), 'the other run stays');
    const device = await b.evaluate(() => localStorage.getItem('numora-class-device'));
    teacher.once('dialog', (d) => d.accept());
    await teacher.click(`.live-devices button[data-device="${device}"]`);
    await teacher.waitForFunction((id) => !document.querySelector(`#live-class tr[data-run="${id}"]`), {}, second);
    assert.equal(await teacher.$(`.live-devices button[data-device="${device}"]`), null);
    await b.bringToFront();
    await b.waitForFunction(
      () => document.getElementById('class-joined').textContent === '先生がこの端末をクラスから外しました。',
    );
    await teacher.bringToFront();
  });

  it('ends the class: the class file goes into the class table, and the devices say the class has ended', async () => {
    await teacher.bringToFront();
    teacher.once('dialog', (d) => d.accept());
    await teacher.click('#live-end');
    // The finished run's count, under its mode, as the class file holds it.
    const meetings = JSON.parse((await outbox(a))[0].trace).result.meetings;
    await teacher.waitForFunction(
      (m) => [...document.querySelectorAll('.class-table input[data-lane="0"]')].map((i) => i.value).join() === m,
      { timeout: 30000 },
      String(meetings),
    );
    assert.match(await teacher.$eval('#live-state', (e) => e.textContent), /授業を終えました/);
    await a.waitForFunction(() => document.getElementById('class-joined').textContent === 'クラスは終わりました。');
    await webkit.until('return document.getElementById("class-joined").textContent === "クラスは終わりました。"');
  });
});
