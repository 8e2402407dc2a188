// The main path in WebKit, the engine of every browser on an iPad, and the
// answer page with its engine's worker: Debian's WebKitWebDriver driving its
// MiniBrowser under a virtual X display, spoken to in plain WebDriver over
// HTTP.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { sleep, startServer } from './browser.mjs';
import { buildDir, mapCellOnScreen, scratchDir } from './support.mjs';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const referencePath = join(buildDir, 'web/answer_module/numora-answer-reference');
const children = [];
let server, url, base, session;

async function free() {
  const { createServer } = await import('node:net');
  return new Promise((ok) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const p = s.address().port;
      s.close(() => ok(p));
    });
  });
}

async function call(method, path, body) {
  const r = await fetch(`${base}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body && JSON.stringify(body),
  });
  const json = await r.json();
  if (!r.ok) throw new Error(`${method} ${path}: ${JSON.stringify(json.value)}`);
  return json.value;
}
const run = (script, ...args) => call('POST', `/session/${session}/execute/sync`, { script, args });
const find = async (css) =>
  Object.values(await call('POST', `/session/${session}/element`, { using: 'css selector', value: css }))[0];
const click = async (css) => call('POST', `/session/${session}/element/${await find(css)}/click`, {});
const type = async (css, text) => call('POST', `/session/${session}/element/${await find(css)}/value`, { text });
// A busy machine (other tests run beside this one) can take long to draw.
async function until(script, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await run(script)) return;
    await sleep(100);
  }
  throw new Error(`timed out: ${script}`);
}

before(async () => {
  ({ server, url } = await startServer());
  let display = process.env.DISPLAY;
  if (!display) {
    // The server picks a free display and says which: other tests start
    // screens of their own at the same time.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    children.push(xvfb);
    display = await new Promise((resolve, reject) => {
      let said = '';
      xvfb.stdio[3].on('data', (d) => {
        said += d;
        if (said.includes('\n')) resolve(`:${said.trim()}`);
      });
      xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
  }
  const port = await free();
  children.push(
    spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } }),
  );
  base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch {
      await sleep(100);
    }
  }
  const s = await call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      },
    },
  });
  session = s.sessionId;
});

after(async () => {
  if (session) await call('DELETE', `/session/${session}`).catch(() => {});
  for (const c of children.reverse()) c.kill();
  server.close();
});

describe('WebKit', () => {
  it('runs the main path: entry through the dialogs, a run, the problem screen and quitting', async () => {
    await call('POST', `/session/${session}/url`, { url });
    await until('return document.documentElement.dataset.ready === "true"');
    assert.equal(
      await call('GET', `/session/${session}/title`),
      '【ヌモラ実験】　待つのと探すの、どちらが早く会える？',
    );
    await click('#Form1-Command2');
    const captions = [];
    for (const a of ['5', '', '', '']) {
      await until('return document.querySelector("dialog[open] input") !== null');
      captions.push(await run('return document.querySelector("dialog[open] .caption").textContent'));
      if (a) {
        await run('document.querySelector("dialog[open] input").select()');
        await type('dialog[open] input', a);
      }
      await click('dialog[open] .buttons button'); // OK
    }
    assert.deepEqual(captions, [
      '桃太郎の初期位置の設定',
      '桃太郎の初期位置の設定',
      '犬の初期位置の設定',
      '犬の初期位置の設定',
    ]);
    const labels =
      'return ["Label1", "Label2", "Label3"].map((n) => document.getElementById("Form1-" + n).textContent)';
    assert.deepEqual(await run(labels), ['犬: x= 6  y= 4', '桃太郎: x= 5  y= 4', 'ヌモラ回数＝ 0']);
    await click('#Form1-Command5');
    await until('return document.getElementById("Form1-Label4").textContent === " 1 / 180 秒"');
    assert.equal(
      await run('return document.getElementById("running-mode").textContent'),
      '実験中：２人が動くとき初期位置：桃太郎 (5, 4)、犬 (6, 4)',
    );
    // The answer is a screen of the same page: the run goes on beneath it.
    await click('#answer-link');
    await until('return document.getElementById("experiment-link")?.checkVisibility() === true');
    await click('#experiment-link');
    await until('return document.getElementById("Form1").checkVisibility()');
    await until('return Number(document.getElementById("Form1-Label4").textContent.split("/")[0]) >= 2');
    assert.equal(await run('return document.getElementById("Form1-Command4").disabled'), false, 'still running');
    await click('#Form1-Command4');
    const record =
      'return [...document.querySelectorAll("#records tbody tr:last-child td")].map((td) => td.textContent)';
    assert.deepEqual((await run(record)).slice(0, 6), [
      await run('return document.getElementById("Form1-Label3").textContent.replace("ヌモラ回数＝ ", "")'),
      '',
      '5',
      '4',
      '6',
      '4',
    ]);
    await click('#Form1-Command6');
    assert.equal(await call('GET', `/session/${session}/title`), '第４回日本数学コンクール問題(1993.8.22)');
    assert.equal(await run('return document.querySelectorAll("#Form2 .print-line").length'), 22);
    await click('#Form2-Command2');
    await click('#Form1-Command1');
    await until('return document.querySelector("dialog[open]") !== null');
    await click('dialog[open] .buttons button'); // はい
    assert.match(await run('return document.getElementById("ended").textContent'), /終了しました/);
  });

  it("shows the answer page: 9.44 and 6.14 through the charts' names from the engine's worker, and a class file opened", async () => {
    await call('POST', `/session/${session}/url`, { url: `${url}answer.html` });
    await until('return /9\\.44/.test(document.querySelector("svg.bars desc")?.textContent)');
    const label = await run('return document.querySelector("svg.bars desc").textContent');
    assert.match(label, /「２人が動くとき」9\.44/);
    assert.match(label, /6\.14/);
    await until('return document.getElementById("class-results").dataset.ready === "true"');
    const file = join(scratchDir('webkit'), 'クラス.csv');
    writeFileSync(file, '班,２人が動くとき,１人が動くとき\r\n1,７,5\r\n2,9,\r\n');
    await call('POST', `/session/${session}/element/${await find('#class-open')}/value`, { text: file });
    await until('return document.querySelectorAll(".class-table tbody tr").length === 2');
    const rowsScript =
      'return [...document.querySelectorAll(".class-table tbody tr")].map((tr) => [...tr.querySelectorAll("input")].map((i) => i.value))';
    assert.deepEqual(await run(rowsScript), [
      ['7', '5'],
      ['9', ''],
    ]);
    assert.equal(await run('return document.getElementById("class-message").textContent'), '');
    // Unnamed columns: the chooser, a native dialog, offers the two columns.
    writeFileSync(file, 'a,b\n3,4\n');
    await call('POST', `/session/${session}/element/${await find('#class-open')}/value`, { text: file });
    await until('return document.querySelector("dialog.column-chooser[open]") !== null');
    await click('dialog[open] .modal-buttons button'); // OK
    await until('return document.querySelectorAll(".class-table tbody tr").length === 1');
    assert.deepEqual(await run(rowsScript), [['3', '4']]);
  });

  // The answer page's engine (WebAssembly with 128-bit vectors) in WebKit's
  // worker: the defaults' figures, then a click on the map to the native
  // engine's figures for the new pair. On the answer page already loaded,
  // where there is one: the class's rows do not move the figures.
  it("shows the answer page's figures, and a map click's", async () => {
    const answerUrl = `${url}answer.html`;
    if ((await call('GET', `/session/${session}/url`)) !== answerUrl)
      await call('POST', `/session/${session}/url`, { url: answerUrl });
    await until('return document.documentElement.dataset.ready !== undefined', 60000);
    const bars = 'return document.querySelector("svg.bars desc").textContent';
    assert.match(await run(bars), /9\.44.*6\.14/);
    const native = JSON.parse(execFileSync(referencePath, { input: 'figures 4 4 9 2\n', encoding: 'utf8' }));
    // A click at the cell's middle, as the map's own click event there.
    await until('return document.body.dataset.map === "4,4"', 60000);
    await run(
      `const [clientX, clientY] = (${mapCellOnScreen})(9, 2);
       document.querySelector(".map-chart").dispatchEvent(new MouseEvent("click", { bubbles: true, clientX, clientY }))`,
    );
    await until('return document.body.dataset.figures === "4,4 9,2"', 60000);
    const shown = (await run(bars)).match(/\d+\.\d\d/g);
    assert.deepEqual(shown.slice(0, 2), [native.both.meetingsPerRun.toFixed(2), native.one.meetingsPerRun.toFixed(2)]);
  });
});
