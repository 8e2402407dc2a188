// The main path in WebKit, the engine of every browser on an iPad, and the
// answer page with its engine's worker: Debian's WebKitWebDriver driving its
// MiniBrowser under a virtual X display, spoken to in plain WebDriver over
// HTTP.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { startServer } from './browser.mjs';
import { startWebKit } from './webkit_driver.mjs';
import { buildDir, mapCellOnScreen, scratchDir } from './support.mjs';

const referencePath = join(buildDir, 'web/answer_module/numora-answer-reference');
let server, url, webkit, session, call, run, find, click, type, until;

before(async () => {
  ({ server, url } = await startServer());
  webkit = await startWebKit();
  ({ session, call, run, find, click, type, until } = webkit);
});

after(async () => {
  await webkit?.close();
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
      `const [clientX, clientY] = (${mapCellOnScreen.toString()})(9, 2);
       document.querySelector(".map-chart").dispatchEvent(new MouseEvent("click", { bubbles: true, clientX, clientY }))`,
    );
    await until('return document.body.dataset.figures === "4,4 9,2"', 60000);
    const shown = (await run(bars)).match(/\d+\.\d\d/g);
    assert.deepEqual(shown.slice(0, 2), [native.both.meetingsPerRun.toFixed(2), native.one.meetingsPerRun.toFixed(2)]);
  });
});
