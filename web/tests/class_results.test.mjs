// The answer page's class results in headless Chromium: typing, pasting and
// opening files against the native engine's reading, saving that really
// happened, undo, two tabs and a damaged store.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, before, describe, it } from 'node:test';

import { labTexts } from '../scripts/lab-texts.mjs';
import { openPage, sleep, servedToChromium } from './browser.mjs';
import { buildDir, scratchDir } from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// The native engine's answers about class files: its limits, and its table of
// a text with the columns given or found by name.
const reference = join(buildDir, 'web/answer_module/numora-answer-reference');
const nativeLimits = () => JSON.parse(execFileSync(reference, { input: 'limits\n', encoding: 'utf8' }));
const nativeTable = (text, c) =>
  JSON.parse(
    execFileSync(reference, {
      input: `class ${text ? Buffer.from(text, 'utf8').toString('hex') : '-'} ${c ? `${c.both} ${c.one} ${c.header ? 1 : 0}` : '-1 -1 0'}\n`,
      encoding: 'utf8',
    }),
  );

const site = servedToChromium('answer.html');

describe("the class's results", () => {
  // A plain file of the site's origin, which runs none of its scripts: what it
  // writes into the browser's storage is there when the next page loads.
  let keeper;
  before(async () => {
    keeper = await site.browser.newPage();
    await keeper.goto(`${site.root}manifest.webmanifest`);
  });
  // A page a failed test left open would keep its table in the next test's
  // store (tabs merge their rows): every other page goes, then the store.
  afterEach(async () => {
    for (const p of await site.browser.pages()) if (p !== keeper) await p.close();
    await keeper.evaluate(() => localStorage.clear());
  });
  // The lab's own words, as the page shows them.
  const texts = labTexts([join(here, '../../lab/numora-lab_ja.ts'), join(here, '../numora-web_ja.ts')]);
  const lab = { ...texts.NumoraLab, ...texts.NumoraWeb };
  const said = (source, ...args) => args.reduce((text, a, i) => text.replaceAll(`%${i + 1}`, a), lab[source]);
  const notACount =
    '"%1" is not a number of meetings. Type the count of one run as a whole number, such as 0, 3 or 12.';
  // What the chooser says, by how the columns were (not) named.
  const chooserIntro = {
    unnamed: 'The columns of the two counts are not named. Here are the first rows: choose the column of each mode.',
    oneNamed: "Only one mode's column is named. Here are the first rows: choose the column of each mode.",
    ambiguous:
      'More than one column is named like the same mode. Here are the first rows: choose the column of each mode.',
    wide: 'The pasted cells have more columns than the table. Here are the first rows: choose the column of each mode.',
  };
  const dir = scratchDir('class');
  // Excel's CSV on a Japanese Windows: CP932, with an NEC special (①) in a memo column.
  const excel = join(dir, 'クラス.csv');
  writeFileSync(
    excel,
    execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], {
      input: '班,メモ,２人が動くとき,１人が動くとき\r\n①,晴れ,7,5\r\n2,,９,４\r\n3,,,6\r\n',
    }),
  );
  const bad = join(dir, 'bad.csv');
  writeFileSync(bad, 'both,dog_only\n4,5\n多い,2\n');
  const notText = join(dir, 'picture.csv');
  writeFileSync(notText, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0xff, 0xfe, 0x00, 0x81]));
  const workbook = join(dir, 'クラス.xlsx');
  writeFileSync(
    workbook,
    Buffer.concat([Buffer.from([0x50, 0x4b, 3, 4, 0x14, 0, 6, 0]), Buffer.from('[Content_Types].xml')]),
  );
  const neither = join(dir, 'neither.csv');
  writeFileSync(neither, Buffer.from([0x62, 0x2c, 0x81, 0xff, 0x0a]));

  // The page with nothing kept from an earlier test.
  async function openWithNothingKept() {
    await keeper.evaluate(() => localStorage.clear());
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    return page;
  }
  // Unsaved rows left in the browser's storage would make the next test's
  // first reload ask before leaving.
  async function closeForgettingRows(page) {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
  // The page loaded again, its table ready.
  async function reloaded(page) {
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
  }
  const rows = (page) =>
    page.$$eval('.class-table tbody tr', (trs) =>
      trs.map((tr) => [...tr.querySelectorAll('input')].map((i) => i.value)),
    );
  // The browser's save dialog, played by the test: 'write' writes the file
  // (its name and text in window.savedFiles), 'cancel' is the dialog
  // dismissed, 'none' a browser without one (the file goes to the downloads).
  async function savePicker(page, behaviour) {
    // The fake stands for the browser's file API, every call of which answers
    // a promise, awaited or not.
    /* eslint-disable @typescript-eslint/require-await */
    const install = (b) => {
      window.savedFiles = [];
      window.showSaveFilePicker =
        b === 'none'
          ? undefined
          : async ({ suggestedName }) => {
              if (b === 'cancel') throw new DOMException('The user aborted a request.', 'AbortError');
              /** @type {Uint8Array[]} */
              const parts = [];
              return {
                name: suggestedName,
                createWritable: async () => ({
                  write: async (data) => {
                    parts.push(new Uint8Array(data.buffer ?? data));
                  },
                  close: async () => {
                    window.savedFiles.push({
                      name: suggestedName,
                      text: new TextDecoder('utf-8', { ignoreBOM: true }).decode(
                        new Uint8Array(parts.flatMap((p) => Array.from(p))),
                      ),
                    });
                  },
                }),
              };
            };
    };
    await page.evaluateOnNewDocument(install, behaviour);
    await page.evaluate(install, behaviour);
  }
  const message = (page) => page.$eval('#class-message', (p) => p.textContent);
  // Opens a file and waits for its own outcome: rows for a good file, a
  // refusal naming it for a bad one. Rows already on screen say nothing.
  async function open(page, file, outcome) {
    await (await page.$('#class-open')).uploadFile(file);
    const name = file.split('/').pop();
    if (outcome === 'rows') {
      await page.waitForFunction(() => document.querySelectorAll('.class-table tbody tr').length > 0, {
        timeout: 10000,
      });
    } else {
      await page.waitForFunction(
        (n) => document.querySelector('#class-message').textContent.startsWith(n),
        { timeout: 10000 },
        name,
      );
    }
  }

  it('opens an Excel CSV in Shift_JIS, refuses a bad file in Japanese without touching the table, and keeps the rows over a reload', async () => {
    const { page, errors } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await open(page, excel, 'rows');
    assert.deepEqual(await rows(page), [
      ['7', '5'],
      ['9', '4'],
      ['', '6'],
    ]);
    assert.equal(await message(page), '');
    assert.equal(
      await page.$eval('#class-mean', (p) => p.textContent),
      said(
        "The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs)",
        said('when both move'),
        '8.00',
        '2',
        said('when one moves'),
        '5.00',
        '3',
      ),
    );

    await open(page, bad, 'refused');
    assert.equal(
      await message(page),
      said(
        '%1 was not read, and nothing on screen changed. %2',
        'bad.csv',
        said('Line %1: %2', '3', said(notACount, '多い')),
      ),
    );
    assert.match(await message(page), /bad\.csv.*3.*「多い」/);
    assert.deepEqual(await rows(page), [
      ['7', '5'],
      ['9', '4'],
      ['', '6'],
    ]);
    // A picture, a workbook, and bytes in neither UTF-8 nor Shift_JIS: each
    // told what it is and what to do.
    for (const [file, why] of [
      [
        notText,
        said(
          'The file is not a table of text (it may be a picture or a program). Open the CSV file that the spreadsheet saved.',
        ),
      ],
      [
        workbook,
        said(
          'It is a spreadsheet\'s own file (such as .xlsx), not a table of text. In the spreadsheet, choose "Save As" with the type "CSV UTF-8 (comma delimited)", then open the CSV file.',
        ),
      ],
      [
        neither,
        said(
          'The file is not text in UTF-8 or Shift_JIS. In the spreadsheet, choose "Save As" with the type "CSV UTF-8 (comma delimited)", then open that file.',
        ),
      ],
    ]) {
      await open(page, file, 'refused');
      assert.equal(
        await message(page),
        said('%1 was not read, and nothing on screen changed. %2', basename(file), why),
      );
      assert.deepEqual(await rows(page), [
        ['7', '5'],
        ['9', '4'],
        ['', '6'],
      ]);
    }

    // Opened rows are as saved: leaving asks nothing, and they come back.
    await reloaded(page);
    assert.deepEqual(await rows(page), [
      ['7', '5'],
      ['9', '4'],
      ['', '6'],
    ]);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('keeps every count typed from the keyboard alone, Tab moving from box to box', async () => {
    const page = await openWithNothingKept();
    await page.click('#class-add');
    await page.click('#class-add');
    await page.focus('input[data-row="0"][data-lane="0"]');
    for (const count of ['12', '８', '3', '１０']) {
      await page.keyboard.type(count);
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(await rows(page), [
      ['12', '8'],
      ['3', '10'],
    ]);
    await closeForgettingRows(page);
  });

  it('reads typed full-width digits, refuses words, takes rows pasted from a spreadsheet, and asks before leaving unsaved rows', async () => {
    const page = await openWithNothingKept();
    assert.deepEqual(await rows(page), []);

    await page.click('#class-add');
    await page.type('input[data-row="0"][data-lane="0"]', '１２');
    await page.keyboard.press('Tab');
    await page.type('input[data-row="0"][data-lane="1"]', '三');
    await page.keyboard.press('Tab');
    assert.deepEqual(await rows(page), [['12', '']]);
    assert.equal(await message(page), said(notACount, '三'));
    assert.match(await message(page), /「三」/);

    // Two rows copied from a spreadsheet, pasted into the second row.
    await page.click('#class-add');
    await page.$eval('input[data-row="1"][data-lane="0"]', (input) => {
      const data = new DataTransfer();
      data.setData('text/plain', '3\t４\r\n5\t\r\n');
      input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    assert.deepEqual(await rows(page), [
      ['12', ''],
      ['3', '4'],
      ['5', ''],
    ]);
    await page.$eval('input[data-row="0"][data-lane="0"]', (input) => {
      const data = new DataTransfer();
      data.setData('text/plain', '1\t2\nx\t3\n');
      input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    assert.equal(await message(page), said('Nothing was pasted. Line %1: %2', '2', said(notACount, 'x')));
    assert.match(await message(page), /「x」/);
    assert.deepEqual(await rows(page), [
      ['12', ''],
      ['3', '4'],
      ['5', ''],
    ]);

    // Unsaved: leaving asks first; staying or not, the rows are kept.
    const asked = new Promise((resolve) =>
      page.once('dialog', async (d) => {
        resolve(d.type());
        await d.accept();
      }),
    );
    await page.reload();
    assert.equal(await Promise.race([asked, sleep(10000).then(() => 'nothing asked')]), 'beforeunload');
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await rows(page), [
      ['12', ''],
      ['3', '4'],
      ['5', ''],
    ]);

    // Saved as the lab's file: nothing is asked any more.
    await savePicker(page, 'write');
    await page.click('#class-save'); // a gesture, so a question would be asked if one were due
    await page.waitForFunction(() => {
      const kept = JSON.parse(localStorage.getItem('numora-answer-class-results') ?? 'null');
      return kept !== null && JSON.stringify(kept.saved) === JSON.stringify(kept.rows) && kept.rows.length === 3;
    });
    let dialogs = 0;
    page.on('dialog', async (d) => {
      dialogs += 1;
      await d.accept();
    });
    // A row added and taken away again leaves nothing unsaved. Clicked from the
    // page itself: the figures arriving above can move the buttons between the
    // mouse's aim and its click on a busy machine.
    await page.$eval('#class-add', (b) => b.click());
    await page.$eval('.class-table tbody tr:last-child .class-remove', (b) => b.click());
    assert.deepEqual(await rows(page), [
      ['12', ''],
      ['3', '4'],
      ['5', ''],
    ]);
    await reloaded(page);
    assert.equal(dialogs, 0);
    await page.close();
  });
  // The open dialog's state: its kind, texts, the preview and the choices.
  const dialogNow = (page) =>
    page.evaluate(() => {
      const d = document.querySelector('dialog[open]');
      if (!d) return null;
      return {
        kind: d.classList.contains('column-chooser') ? 'chooser' : 'question',
        name: document.getElementById(d.getAttribute('aria-labelledby'))?.textContent,
        texts: [...d.querySelectorAll('h2, p')].map((e) => e.textContent),
        preview: [...d.querySelectorAll('.chooser-preview tbody tr')].map((tr) =>
          [...tr.querySelectorAll('td')].map((td) => td.textContent),
        ),
        columns: [...d.querySelectorAll('.chooser-preview thead th')].map((th) => th.textContent),
        labels: [...d.querySelectorAll('.chooser-field span')].map((l) => l.textContent),
        both: d.querySelector('#chooser-both')?.value,
        one: d.querySelector('#chooser-one')?.value,
        header: d.querySelector('#chooser-header')?.checked,
        buttons: [...d.querySelectorAll('.modal-buttons button')].map((b) => ({
          text: b.textContent,
          disabled: b.disabled,
        })),
        focused: document.activeElement?.id || document.activeElement?.textContent,
      };
    });
  const kept = (page) => page.evaluate(() => localStorage.getItem('numora-answer-class-results'));
  const waitRows = (page, want) =>
    page.waitForFunction(
      (w) =>
        JSON.stringify(
          [...document.querySelectorAll('.class-table tbody tr')].map((tr) =>
            [...tr.querySelectorAll('input')].map((i) => i.value),
          ),
        ) === w,
      { timeout: 10000 },
      JSON.stringify(want),
    );
  const shown = (rows) => rows.map((r) => r.map((v) => (v === null ? '' : String(v))));
  // The page opened on these rows, as saved (or not) in the browser, and
  // nothing else kept. Leaving the rows later is allowed without a question.
  async function openWith(rows, saved = rows, viewport = { width: 1280, height: 720 }) {
    await keeper.evaluate((k) => {
      localStorage.clear();
      localStorage.setItem('numora-answer-class-results', k);
    }, JSON.stringify({ rows, saved }));
    const opened = await openPage(site.browser, site.url, viewport);
    const { page } = opened;
    page.on('dialog', (d) => (d.type() === 'beforeunload' ? d.accept() : d.dismiss()));
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await page.$$eval('.class-table tbody tr', (t) => t.length), rows.length);
    return opened;
  }
  function fileOf(name, content) {
    const path = join(dir, name);
    writeFileSync(path, content);
    return path;
  }
  // Answers the question before unsaved rows are replaced: Save, Discard or
  // Cancel by its button, or the Escape key; after Cancel and Escape no
  // dialog stays open.
  async function answerSaveQuestion(page, answer) {
    await page.waitForSelector('dialog.save-question[open]', { timeout: 10000 });
    if (answer === 'Escape') await page.keyboard.press('Escape');
    else {
      const place = ['Save', 'Discard', 'Cancel'].indexOf(answer) + 1;
      assert.ok(place > 0, answer);
      await page.click(`dialog[open] .modal-buttons button:nth-child(${place})`);
    }
    if (answer === 'Cancel' || answer === 'Escape') await page.waitForFunction(() => !document.querySelector('dialog'));
  }
  async function upload(page, path, kind) {
    await (await page.$('#class-open')).uploadFile(path);
    if (kind)
      await page.waitForSelector(kind === 'chooser' ? 'dialog.column-chooser[open]' : 'dialog.save-question[open]', {
        timeout: 10000,
      });
  }
  // Moves a closed select to a value with the arrow keys, from the keyboard.
  async function arrowTo(page, id, value) {
    const now = Number(await page.$eval(`#${id}`, (s) => s.value));
    for (let i = now; i < value; ++i) await page.keyboard.press('ArrowDown');
    for (let i = now; i > value; --i) await page.keyboard.press('ArrowUp');
    assert.equal(await page.$eval(`#${id}`, (s) => s.value), String(value));
  }

  // Files whose count columns have no names the core knows, from the lab's
  // table (tests/lab and tests/engine) and from classrooms: chosen by mouse, by
  // keyboard or by touch, each ends with the desktop's rows.
  const cp932 = (text) => execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: text });
  const unnamed = [
    {
      name: "the lab's: columns 2 and 3, with names",
      text: 'group,a,b\n1,5,6\n',
      choose: { both: 1, one: 2, header: true },
      rows: [[5, 6]],
      by: 'mouse',
    },
    {
      name: 'numbers only, as offered',
      text: '1,2\n3,4\n',
      choose: null,
      rows: [
        [1, 2],
        [3, 4],
      ],
      by: 'keyboard',
    },
    {
      name: 'columns in the other order, with names',
      text: 'a,b,c\nx,1,2\n',
      choose: { both: 2, one: 1, header: true },
      rows: [[2, 1]],
      by: 'keyboard',
    },
    {
      name: 'a name twice',
      text: '２人,２人が動くとき,１人\n1,2,3\n',
      choose: { both: 1, one: 2, header: true },
      rows: [[2, 3]],
      by: 'touch',
    },
    {
      name: "Excel's CP932, no names, the first row kept",
      text: '山田,7,5\r\n佐藤,９,\r\n',
      bytes: cp932,
      choose: { both: 1, one: 2, header: false },
      rows: [
        [7, 5],
        [9, null],
      ],
      by: 'mouse',
    },
    {
      name: 'a form asked in its own words',
      text: 'タイムスタンプ,名前,みんなで探す,犬だけ\n2026/12/01 10:00:00,"山田, 太郎",8,6\n',
      choose: null,
      rows: [[8, 6]],
      by: 'touch',
    },
    {
      name: "a spreadsheet's Unicode text",
      text: '班\tA\tB\r\n1\t3\t4\r\n',
      bytes: (t) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(t, 'utf16le')]),
      choose: { both: 1, one: 2, header: true },
      rows: [[3, 4]],
      by: 'keyboard',
    },
  ];

  it("takes a file with unnamed columns through the column chooser, by mouse, keyboard or touch, to the desktop's rows", async () => {
    const { page, errors } = await openWith([], [], { width: 1280, height: 720, hasTouch: true });
    for (const [i, c] of unnamed.entries()) {
      const table = nativeTable(c.text, null);
      assert.equal(table.error, 'needsColumns', c.name);
      await upload(page, fileOf(`unnamed-${i}.csv`, c.bytes ? c.bytes(c.text) : c.text), 'chooser');
      const d = await dialogNow(page);
      // The lab's words, the core's first rows, and the likely columns offered first.
      assert.equal(d.name, said('Choose the columns of the counts'), c.name);
      assert.deepEqual(d.texts, [said('Choose the columns of the counts'), said(chooserIntro[table.naming])], c.name);
      assert.deepEqual(
        d.columns,
        Array.from({ length: table.columnCount }, (_, n) => said('Column %1', String(n + 1))),
        c.name,
      );
      assert.deepEqual(d.labels, [
        said('when both move'),
        said('when one moves'),
        said('The first row holds the names of the columns'),
      ]);
      assert.deepEqual(
        d.preview,
        table.preview.map((r) => Array.from({ length: table.columnCount }, (_, n) => r[n] ?? '')),
        c.name,
      );
      assert.deepEqual(
        [Number(d.both), Number(d.one), d.header],
        [table.likely.both, table.likely.one, table.likely.header],
        c.name,
      );
      assert.deepEqual(d.buttons, [
        { text: said('OK'), disabled: false },
        { text: said('Cancel'), disabled: false },
      ]);
      assert.equal(d.focused, 'chooser-both', 'the first choice has the focus');

      const want = c.choose ?? table.likely;
      if (c.by === 'keyboard') {
        await arrowTo(page, 'chooser-both', want.both);
        await page.keyboard.press('Tab');
        await arrowTo(page, 'chooser-one', want.one);
        await page.keyboard.press('Tab');
        if (want.header !== d.header) await page.keyboard.press('Space');
        await page.keyboard.press('Tab');
        assert.equal((await dialogNow(page)).focused, said('OK'));
        await page.keyboard.press('Enter');
      } else {
        await page.select('#chooser-both', String(want.both));
        await page.select('#chooser-one', String(want.one));
        const press = c.by === 'touch' ? (sel) => page.tap(sel) : (sel) => page.click(sel);
        if (want.header !== d.header) await press('#chooser-header');
        await press('dialog[open] .modal-buttons button:first-child');
      }
      await waitRows(page, shown(c.rows));
      assert.deepEqual(nativeTable(c.text, want).rows, c.rows, `${c.name}: the native engine agrees`);
      assert.equal(await dialogNow(page), null);
      assert.equal(await message(page), '');
    }
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('allows OK only for two different columns, and a cancelled chooser changes nothing', async () => {
    // Unsaved rows and a message on screen: all of it stays.
    const { page } = await openWith(
      [
        [4, 6],
        [9, null],
      ],
      [],
    );
    await page.type('input[data-row="1"][data-lane="1"]', 'x');
    await page.keyboard.press('Tab');
    const before = { rows: await rows(page), message: await message(page), kept: await kept(page) };
    assert.notEqual(before.message, '');
    const file = fileOf('runs.csv', 'runs,count\n1,2\n'); // the lab's cancelled case
    for (const cancel of ['button', 'Escape']) {
      await upload(page, file, 'chooser');
      await page.select('#chooser-one', '0');
      assert.equal((await dialogNow(page)).buttons[0].disabled, true, 'the same column twice');
      await page.select('#chooser-one', '1');
      assert.equal((await dialogNow(page)).buttons[0].disabled, false);
      if (cancel === 'button') await page.click('dialog[open] .modal-buttons button:last-child');
      else await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog'));
      assert.deepEqual(
        { rows: await rows(page), message: await message(page), kept: await kept(page) },
        before,
        cancel,
      );
    }
    // A row of half a million empty cells: the chooser offers the columns it can, and cancelled, changes nothing.
    await upload(page, fileOf('wide.csv', `a${','.repeat(500000)}\n1,2\n`), 'chooser');
    const limits = nativeLimits();
    const wide = await dialogNow(page);
    assert.equal(wide.columns.length, limits.maxColumns);
    // Offered first: the columns that hold counts.
    assert.deepEqual([Number(wide.both), Number(wide.one)], [0, 1]);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog'));
    assert.deepEqual({ rows: await rows(page), message: await message(page), kept: await kept(page) }, before);
    await page.close();
  });

  it('asks before a file replaces unsaved counts, and only then; cancelled, the rows stay; saved, they are downloaded first', async () => {
    const { page } = await openWith([[7, 8]]);
    const downloads = scratchDir('downloads');
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const first = fileOf('first.csv', 'both,dog_only\n1,2\n');
    const second = fileOf('second.csv', 'both,dog_only\n3,4\n5,6\n');
    const question = [said("The class's results have changed since they were last saved. Save them?")];
    const buttons = ['Save', 'Discard', 'Cancel'].map((b) => ({ text: said(b), disabled: false }));

    // Saved rows, or unsaved ones without a count: replaced without a question.
    await upload(page, first);
    await waitRows(page, [['1', '2']]);
    await page.click('#class-add');
    await upload(page, second);
    await waitRows(page, [
      ['3', '4'],
      ['5', '6'],
    ]);

    // A typed count: asked, in the lab's words; Cancel and Escape keep everything.
    await page.click('#class-add');
    await page.type('input[data-row="2"][data-lane="0"]', '７');
    await page.keyboard.press('Tab');
    const typed = [
      ['3', '4'],
      ['5', '6'],
      ['7', ''],
    ];
    assert.deepEqual(await rows(page), typed);
    const before = await kept(page);
    for (const cancel of ['button', 'Escape']) {
      await upload(page, first, 'question');
      const d = await dialogNow(page);
      assert.deepEqual([d.name, d.texts, d.buttons, d.focused], [question[0], question, buttons, said('Save')]);
      await answerSaveQuestion(page, cancel === 'button' ? 'Cancel' : 'Escape');
      assert.deepEqual(await rows(page), typed, cancel);
      assert.equal(await kept(page), before, cancel);
    }

    // Unnamed columns: the chooser first, then the question.
    await upload(page, fileOf('plain.csv', '9,9\n'), 'chooser');
    await page.click('dialog[open] .modal-buttons button:first-child');
    await answerSaveQuestion(page, 'Escape');
    assert.deepEqual(await rows(page), typed);

    // Save, in a browser without a save dialog: the lab's file of the typed
    // rows downloaded, the teacher says it arrived, then the file's rows.
    await savePicker(page, 'none');
    await upload(page, first, 'question');
    await answerSaveQuestion(page, 'Save');
    await page.waitForSelector('dialog.download-question[open]');
    await page.click('dialog[open] .modal-buttons button:first-child');
    await waitRows(page, [['1', '2']]);
    const saved = join(downloads, said('class-results.csv'));
    for (let i = 0; i < 100 && !existsSync(saved); ++i) await sleep(100);
    assert.equal(readFileSync(saved, 'utf8'), '\uFEFF２人が動くとき,１人が動くとき\r\n3,4\r\n5,6\r\n7,\r\n');

    // Discard: the file's rows at once, and nothing more downloaded.
    await page.type('input[data-row="0"][data-lane="1"]', '0');
    await page.keyboard.press('Tab');
    await upload(page, second, 'question');
    await answerSaveQuestion(page, 'Discard');
    await waitRows(page, [
      ['3', '4'],
      ['5', '6'],
    ]);
    assert.equal(JSON.parse(await kept(page)).saved.length, 2, 'opened rows are as saved');
    assert.deepEqual(readdirSync(downloads), [said('class-results.csv')]);
    await page.close();
  });

  // Pasting from a spreadsheet into a box fills cells from that box, rightwards
  // and down, as the lab does, and never touches the cells left of it; where
  // it would change counts already typed (other than the box's own), it asks
  // first: add the pasted rows below the table, replace, or cancel. Each
  // outcome is said.
  const pastes = [
    {
      name: 'one column into the second, replacing: the first column kept',
      at: [0, 1],
      text: '7\r\n9\r\n',
      asked: 1,
      choose: 'replace',
      rows: [
        [1, 7],
        [3, 9],
        [5, 6],
      ],
      says: ['Pasted into %1 rows from row %2.', '2', '1'],
    },
    {
      name: 'one column into the second, added below: nothing typed changes',
      at: [0, 1],
      text: '7\r\n9\r\n',
      asked: 1,
      choose: 'add',
      rows: [
        [1, 2],
        [3, 4],
        [5, 6],
        [null, 7],
        [null, 9],
      ],
      says: ['Added %1 pasted rows below the table, as rows %2 to %3.', '2', '4', '5'],
    },
    {
      name: 'the question cancelled: nothing pasted',
      at: [0, 0],
      text: '1\t1\n2\t2\n',
      asked: 3,
      choose: 'cancel',
      rows: [
        [1, 2],
        [3, 4],
        [5, 6],
      ],
      says: ['Nothing was pasted.'],
    },
    {
      name: 'one cell copied from Excel, with its line end, replaces the box it is pasted into',
      at: [2, 0],
      text: '8\r\n',
      rows: [
        [1, 2],
        [3, 4],
        [8, 6],
      ],
      says: ['Pasted into %1 rows from row %2.', '1', '3'],
    },
    {
      name: 'an empty line empties its row, and the rows after it stay in line',
      at: [0, 0],
      text: '1\t1\n\t\n2\t2\n',
      asked: 5,
      choose: 'replace',
      rows: [
        [1, 1],
        [null, null],
        [2, 2],
      ],
      says: ['Pasted into %1 rows from row %2.', '3', '1'],
    },
    {
      name: 'a column of counts runs past the last row',
      at: [1, 1],
      text: '4\n4\n4\n',
      asked: 1,
      choose: 'replace',
      rows: [
        [1, 2],
        [3, 4],
        [5, 4],
        [null, 4],
      ],
      says: ['Pasted into %1 rows from row %2.', '2', '2'],
    },
    {
      name: 'a refused cell: nothing pasted',
      at: [0, 1],
      text: '7\n多い\n',
      rows: [
        [1, 2],
        [3, 4],
        [5, 6],
      ],
      says: ['Nothing was pasted. Line %1: %2', '2', said(notACount, '多い')],
    },
    {
      name: 'more lines than the table holds: nothing pasted',
      at: [1, 0],
      text: '1\t1\n'.repeat(1000),
      rows: [
        [1, 2],
        [3, 4],
        [5, 6],
      ],
      says: ['Nothing was pasted: the table holds at most %1 rows.', '1000'],
    },
  ];
  const pasteInto = (page, selector, text) =>
    page.$eval(
      selector,
      (target, t) => {
        const data = new DataTransfer();
        data.setData('text/plain', t);
        target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      },
      text,
    );
  // The paste question's text and its answer by its button: add, replace, again or cancel.
  async function answerPaste(page, choose) {
    await page.waitForSelector('dialog.paste-question[open]', { timeout: 10000 });
    const text = await page.$eval('dialog[open] p', (p) => p.textContent);
    const buttons = await page.$$eval('dialog[open] .modal-buttons button', (bs) => bs.map((b) => b.textContent));
    const want = {
      add: said('Add below the table'),
      replace: said('Replace the counts'),
      again: said('Add them again'),
      cancel: said('Cancel'),
    }[choose];
    await page.click(`dialog[open] .modal-buttons button:nth-child(${buttons.indexOf(want) + 1})`);
    await page.waitForFunction(() => !document.querySelector('dialog'));
    return { text, buttons };
  }
  it('pastes into a box only over empty cells unless the teacher chooses to replace, says what it did, and undoes each paste whole', async () => {
    const start = [
      [1, 2],
      [3, 4],
      [5, 6],
    ];
    const { page } = await openWith(start);
    for (const c of pastes) {
      const pasted = pasteInto(page, `input[data-row="${c.at[0]}"][data-lane="${c.at[1]}"]`, c.text);
      if (c.asked) {
        const q = await answerPaste(page, c.choose);
        assert.equal(
          q.text,
          said(
            'The pasted cells would replace %1 counts already in the table, from row %2 on. Add the pasted rows below the table, or replace those counts?',
            String(c.asked),
            String(c.at[0] + 1),
          ),
          c.name,
        );
        assert.deepEqual(q.buttons, [said('Add below the table'), said('Replace the counts'), said('Cancel')], c.name);
      }
      await pasted;
      await waitRows(page, shown(c.rows));
      assert.equal(await message(page), said(...c.says), c.name);
      // A paste is one edit: one undo takes the table back to where it started.
      if (JSON.stringify(c.rows) !== JSON.stringify(start)) await page.click('#class-undo');
      await waitRows(page, shown(start));
      assert.equal(await page.$eval('#class-undo', (b) => b.disabled), true, c.name);
    }
    await page.close();
  });

  it('fills empty cells below a box without a question, adds a paste on the table below it, and notices the same block pasted twice', async () => {
    const { page } = await openWith([
      [1, null],
      [3, null],
    ]);
    await pasteInto(page, 'input[data-row="0"][data-lane="1"]', '2\n4\n');
    await waitRows(page, [
      ['1', '2'],
      ['3', '4'],
    ]);
    assert.equal(await message(page), said('Pasted into %1 rows from row %2.', '2', '1'));
    const block = '２人が動くとき\t１人が動くとき\n9\t\n\t6\n';
    await pasteInto(page, '.class-table', block);
    await waitRows(page, [
      ['1', '2'],
      ['3', '4'],
      ['9', ''],
      ['', '6'],
    ]);
    assert.equal(await message(page), said('Added %1 pasted rows below the table, as rows %2 to %3.', '2', '3', '4'));
    // The same block again, even pasted into a box: asked, and refused unless the teacher says so.
    for (const [choose, want, says] of /** @type {[string, string[][], string[]][]} */ ([
      [
        'cancel',
        [
          ['1', '2'],
          ['3', '4'],
          ['9', ''],
          ['', '6'],
        ],
        ['Nothing was pasted: those rows are already in the table.'],
      ],
      [
        'again',
        [
          ['1', '2'],
          ['3', '4'],
          ['9', ''],
          ['', '6'],
          ['9', ''],
          ['', '6'],
        ],
        ['Added %1 pasted rows below the table, as rows %2 to %3.', '2', '5', '6'],
      ],
    ])) {
      const pasted = pasteInto(page, '.class-table', block);
      const q = await answerPaste(page, choose);
      assert.equal(
        q.text,
        said(
          'The same %1 rows are already in the table, as rows %2 to %3. The same runs may have been pasted before. Add them again?',
          '2',
          '3',
          '4',
        ),
      );
      await pasted;
      await waitRows(page, want);
      assert.equal(await message(page), said(...says), choose);
    }
    await page.close();
  });

  const keptStore = async (page) => JSON.parse(await kept(page));
  const closeDialog = async (page) => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog'));
  };

  it('counts a save only when the file was written: a cancelled save dialog or an unconfirmed download leaves the rows unsaved', async () => {
    const { page } = await openWith([[4, 6]], []);
    const other = fileOf('other.csv', 'both,dog_only\n1,1\n');
    const cases = [
      { name: 'the save dialog dismissed', picker: 'cancel', says: said('Not saved: saving was cancelled.') },
      {
        name: 'a download not confirmed',
        picker: 'none',
        download: true,
        says: said('The table still counts as not saved.'),
      },
    ];
    // Each case ends where it began: the same rows, still unsaved.
    for (const c of cases) {
      await savePicker(page, c.picker);
      await page.click('#class-save');
      if (c.download) {
        await page.waitForSelector('dialog.download-question[open]', { timeout: 10000 });
        await closeDialog(page);
      }
      await page.waitForFunction(
        (m) => document.querySelector('#class-message').textContent === m,
        { timeout: 10000 },
        c.says,
      );
      assert.deepEqual((await keptStore(page)).saved, [], c.name);
      // Still unsaved: a file does not replace the rows without the question.
      await upload(page, other);
      await answerSaveQuestion(page, 'Escape');
      assert.deepEqual(await rows(page), [['4', '6']], c.name);
    }
    // Written through the save dialog: saved, and the next file replaces the rows at once.
    await savePicker(page, 'write');
    await page.click('#class-save');
    await page.waitForFunction(() => window.savedFiles.length === 1);
    assert.deepEqual(await page.evaluate(() => window.savedFiles), [
      { name: said('class-results.csv'), text: '\uFEFF２人が動くとき,１人が動くとき\r\n4,6\r\n' },
    ]);
    assert.equal(await message(page), said('Saved as %1.', said('class-results.csv')));
    await upload(page, other);
    await waitRows(page, [['1', '1']]);
    await page.close();
  });

  it('keeps two tabs in step: an edit in either shows in the other, and neither overwrites the other', async () => {
    const first = await openWith([[1, 2]]);
    const second = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await second.page.waitForSelector('#class-results[data-ready]');
    second.page.on('dialog', (d) => d.accept());
    const edits = [
      [first.page, second.page, '0', '0', '5', [['5', '2']]],
      [second.page, first.page, '0', '1', '7', [['5', '7']]],
    ];
    for (const [from, to, row, lane, typed, want] of edits) {
      // A tab in the background draws no frames, and the waits below poll by frames.
      await from.bringToFront();
      await from.click(`input[data-row="${row}"][data-lane="${lane}"]`, { clickCount: 3 });
      await from.keyboard.type(typed);
      await from.keyboard.press('Tab');
      await to.bringToFront();
      await waitRows(to, want);
      assert.equal(
        await message(to),
        said('The table was changed in another tab of this page; it is shown here as it is now.'),
      );
    }
    assert.deepEqual((await keptStore(first.page)).rows, [[5, 7]]);
    await first.page.evaluate(() => {
      localStorage.clear();
    });
    await second.page.close();
    await first.page.close();
  });

  it('asks before a reload loses a count still being typed, and shows it again after', async () => {
    const { page } = await openWith([[7, 5]]);
    let asked = 0;
    page.on('dialog', (d) => {
      if (d.type() === 'beforeunload') asked += 1;
    });
    await page.click('input[data-row="0"][data-lane="0"]', { clickCount: 3 });
    await page.keyboard.type('8');
    await reloaded(page);
    assert.equal(asked, 1, 'the reload asked first');
    assert.deepEqual(await rows(page), [['8', '5']]);
    assert.deepEqual((await keptStore(page)).rows, [[8, 5]]);
    await closeForgettingRows(page);
  });

  it('starts a new class after the usual question, and undoes and redoes every edit from the keyboard and the buttons', async () => {
    const { page } = await openWith(
      [
        [1, 2],
        [3, 4],
      ],
      [],
    );
    await page.click('#class-new');
    await answerSaveQuestion(page, 'Discard');
    await waitRows(page, []);
    assert.equal(await page.$eval('#class-new', (b) => b.textContent), '新しいクラス');
    // A paste, a typed count and the new class, each undone and redone.
    await page.click('#class-add');
    await page.$eval('input[data-row="0"][data-lane="0"]', (input) => {
      const data = new DataTransfer();
      data.setData('text/plain', '5\t6\n7\t8\n');
      input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await page.click('input[data-row="1"][data-lane="1"]', { clickCount: 3 });
    await page.keyboard.type('9');
    await page.keyboard.press('Tab');
    const steps = [
      [
        'Control+z',
        [
          ['5', '6'],
          ['7', '8'],
        ],
      ],
      ['Control+z', [['', '']]],
      ['Control+z', []],
      [
        'undo',
        [
          ['1', '2'],
          ['3', '4'],
        ],
      ],
      ['Control+y', []],
      ['redo', [['', '']]],
      [
        'Control+Shift+z',
        [
          ['5', '6'],
          ['7', '8'],
        ],
      ],
      [
        'Control+y',
        [
          ['5', '6'],
          ['7', '9'],
        ],
      ],
    ];
    for (const [how, want] of steps) {
      if (how === 'undo' || how === 'redo') await page.click(`#class-${how}`);
      else {
        const keys = how.split('+');
        for (const k of keys) await page.keyboard.down(k === 'z' || k === 'y' ? k : k);
        for (const k of keys.reverse()) await page.keyboard.up(k);
      }
      await waitRows(page, want);
    }
    assert.equal(await page.$eval('#class-redo', (b) => b.disabled), true, 'nothing left to redo');
    await closeForgettingRows(page);
  });

  // Stores damaged by a cut write, a value out of range and a hand edit.
  const damagedStores = [
    {
      name: 'cut JSON',
      text: '{"rowCount":3,"rows":[[3,5],[7,8],[9,',
      rows: [
        [3, 5],
        [7, 8],
      ],
      says: ['The kept text breaks off or is spoilt; rows after that point could not be read.'],
    },
    {
      name: 'an out-of-range row',
      text: '{"rowCount":3,"rows":[[3,5],[40000,2],[7,8]],"savedCount":0,"saved":[]}',
      rows: [
        [3, 5],
        [7, 8],
      ],
      says: ['%1 rows held something other than counts from 0 to %2 and were left out.', '1', '32767'],
    },
    {
      name: 'a row count edited by hand',
      text: '{"rowCount":40,"rows":[[3,5],[1,null]],"savedCount":2,"saved":[[3,5],[1,null]]}',
      rows: [
        [3, 5],
        [1, null],
      ],
      says: ['It said it held %1 rows, but %2 were found.', '40', '2'],
    },
  ];
  it('keeps every readable row of a damaged store, says what was left out, and keeps the damaged text until the message is closed', async () => {
    const { page } = await openWith([]);
    const damagedText = () => page.evaluate(() => localStorage.getItem('numora-answer-class-results-damaged'));
    for (const d of damagedStores) {
      await page.evaluate((t) => {
        localStorage.clear();
        localStorage.setItem('numora-answer-class-results', t);
      }, d.text);
      await reloaded(page);
      assert.deepEqual(await rows(page), shown(d.rows), d.name);
      const told = await page.$eval('#class-damage', (e) =>
        e.hidden ? null : [...e.querySelectorAll('p')].map((p) => p.textContent),
      );
      assert.deepEqual(
        told,
        [
          said(
            "Part of the class's results kept in this browser could not be read. %1 rows were kept.",
            String(d.rows.length),
          ),
          said(...d.says),
          said('The damaged text is kept in this browser until you close this message.'),
        ],
        d.name,
      );
      assert.equal(await damagedText(), d.text, d.name);
      // An edit rewrites the store, but the damaged text stays, and so does the message over a reload.
      await page.click('input[data-row="0"][data-lane="0"]', { clickCount: 3 });
      await page.keyboard.type('4');
      await page.keyboard.press('Tab');
      assert.deepEqual((await keptStore(page)).rows[0], [4, 5], d.name);
      await reloaded(page);
      assert.equal(await damagedText(), d.text, d.name);
      assert.equal(await page.$eval('#class-damage', (e) => e.hidden), false, d.name);
      await page.click('#class-damage-close');
      assert.equal(await damagedText(), null, d.name);
      assert.equal(await page.$eval('#class-damage', (e) => e.hidden), true, d.name);
    }
    await closeForgettingRows(page);
  });

  it("clears an older file's refusal when the column chooser is cancelled, and says a full storage in a teacher's words", async () => {
    const { page } = await openWith([[1, 2]]);
    await upload(page, fileOf('words.csv', 'both,dog_only\n多い,2\n'));
    await page.waitForFunction(() => document.querySelector('#class-message').textContent.startsWith('words.csv'));
    await upload(page, fileOf('unnamed.csv', 'a,b\n1,2\n'), 'chooser');
    await closeDialog(page);
    assert.equal(await message(page), '');
    // A browser whose storage refuses every write.
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    await page.click('#class-add');
    assert.equal(
      await message(page),
      said(
        'The table could not be kept in this browser (its storage is full or switched off). Save it to a file so that nothing is lost.',
      ),
    );
    assert.doesNotMatch(await message(page), /localStorage/);
    await page.close();
  });

  // A paste follows the rules of a file: names in a header place the columns,
  // a group column without names goes to the chooser, and an empty table
  // takes a paste on the table itself.
  it('places a pasted header by its names, asks for a group column, and fills an empty table', async () => {
    const { page, errors } = await openWith([[1, 2]]);
    const paste = (selector, text) =>
      page.$eval(
        selector,
        (target, t) => {
          const data = new DataTransfer();
          data.setData('text/plain', t);
          target.focus();
          target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        },
        text,
      );
    const first = 'input[data-row="0"][data-lane="0"]';
    // Each paste is undone before the next, back to the one row.
    const undone = async () => {
      await page.click('#class-undo');
      await waitRows(page, [['1', '2']]);
    };

    // Pasted into a box over a count: the teacher chooses to replace it.
    await paste(first, '班\t２人\t１人\n1\t9\t6\n2\t10\t7\n');
    await answerPaste(page, 'replace');
    await waitRows(page, [
      ['9', '6'],
      ['10', '7'],
    ]);
    assert.equal(await dialogNow(page), null);
    await undone();

    await paste(first, '1\t9\t6\n2\t10\t7\n');
    await page.waitForSelector('dialog.column-chooser[open]', { timeout: 10000 });
    const d = await dialogNow(page);
    assert.deepEqual(d.texts, [said('Choose the columns of the counts'), said(chooserIntro.wide)]);
    assert.deepEqual([d.both, d.one, d.header], ['1', '2', false]);
    await page.click('dialog[open] .modal-buttons button:first-child');
    await answerPaste(page, 'replace');
    await waitRows(page, [
      ['9', '6'],
      ['10', '7'],
    ]);
    assert.equal(await message(page), said('Pasted into %1 rows from row %2.', '2', '1'));
    await undone();

    // The last row taken away by its ×: the empty table takes the paste itself.
    await page.$eval('.class-table tbody tr:last-child .class-remove', (b) => b.click());
    await waitRows(page, []);
    await paste('.class-table', '3\t4\n5\t6\n');
    await waitRows(page, [
      ['3', '4'],
      ['5', '6'],
    ]);
    assert.deepEqual(errors, []);
    await page.close();
  });

  // This device's record of runs, as the experiment page keeps it.
  const recordHeader = ['２人が動くとき', '１人が動くとき', '桃太郎 x', '桃太郎 y', '犬 x', '犬 y', '秒'];
  const recordRuns = ['9\t\t4\t4\t6\t4\t180', '\t6\t4\t4\t6\t4\t180', '7\t\t4\t4\t6\t4\t180'];
  const takenRows = [
    ['9', ''],
    ['', '6'],
    ['7', ''],
  ];
  // The runs the record gives, as the class's runs show them: the mode and the count.
  const takenRuns = [
    ['２人が動くとき', '9'],
    ['１人が動くとき', '6'],
    ['２人が動くとき', '7'],
  ];
  const waitTaken = (page, want) =>
    page.waitForFunction(
      (w) =>
        JSON.stringify(
          [...document.querySelectorAll('#class-runs tbody')].map((g) => [
            g.rows[0].cells[3].textContent,
            g.rows[0].cells[5].textContent,
          ]),
        ) === w,
      { timeout: 10000 },
      JSON.stringify(want),
    );
  // The page on an empty table and this record; storageFull: every write
  // to the browser's storage refused from the page's first script on.
  async function openWithRecord(record, { storageFull = false, header = JSON.stringify(recordHeader) } = {}) {
    await keeper.evaluate(
      (r, h) => {
        localStorage.clear();
        if (r !== null) localStorage.setItem('numora-run-records', r);
        localStorage.setItem('numora-run-records-header', h);
      },
      record,
      header,
    );
    const opened = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    const { page } = opened;
    page.on('dialog', (d) => (d.type() === 'beforeunload' ? d.accept() : d.dismiss()));
    if (storageFull) {
      await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      });
      await page.reload();
    }
    await page.waitForSelector('#class-results[data-ready]');
    return opened;
  }
  const take = async (page) => {
    const before = await message(page);
    await page.$eval('#class-message', (m) => (m.textContent = ''));
    await page.click('#class-take-runs');
    await page.waitForFunction(() => document.querySelector('#class-message').textContent !== '');
    return before;
  };

  it("says when the browser could not keep a taking of the device's runs, and never takes the same runs twice", async () => {
    const { page, errors } = await openWithRecord(JSON.stringify(recordRuns), { storageFull: true });
    await take(page);
    await waitTaken(page, takenRuns);
    assert.equal(
      await message(page),
      `${said('Took in %1 runs.', '3')} ${said('The table could not be kept in this browser (its storage is full or switched off). Save it to a file so that nothing is lost.')}`,
    );
    const done = () => page.$eval('#class-message', (m) => m.classList.contains('done'));
    assert.equal(await done(), false, 'a fault stands out');
    await take(page);
    await waitTaken(page, takenRuns);
    assert.equal(
      await message(page),
      said('The table already holds all %1 runs of this device; nothing was added.', '3'),
    );
    assert.equal(await done(), true, 'nothing to take is no fault');
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('takes the runs again after a new class or an opened file, even where equal counts stand in the table', async () => {
    const { page } = await openWithRecord(JSON.stringify(recordRuns));
    await take(page);
    await waitTaken(page, takenRuns);
    // A file whose rows hold the same counts as the runs did: typed rows in place of the runs.
    await upload(page, fileOf('same-counts.csv', '２人が動くとき,１人が動くとき\n9,\n,6\n7,\n'));
    await answerSaveQuestion(page, 'Discard');
    await waitRows(page, takenRows);
    await waitTaken(page, []);
    await take(page);
    await waitTaken(page, takenRuns);
    await waitRows(page, takenRows);
    assert.equal(await message(page), said('Took in %1 runs.', '3'));
    // A new class, and its first rows typed with the same counts.
    await page.click('#class-new');
    await answerSaveQuestion(page, 'Discard');
    await waitRows(page, []);
    await waitTaken(page, []);
    await page.click('#class-add');
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    await waitRows(page, [
      ['9', ''],
      ['', ''],
    ]);
    await take(page);
    await waitTaken(page, takenRuns);
    assert.equal(await message(page), said('Took in %1 runs.', '3'));
    // Taken again: the same three, once.
    await take(page);
    await waitTaken(page, takenRuns);
    await waitRows(page, [
      ['9', ''],
      ['', ''],
    ]);
    assert.equal(
      await message(page),
      said('The table already holds all %1 runs of this device; nothing was added.', '3'),
    );
    await closeForgettingRows(page);
  });

  it('tells a damaged record from none, and a record too long for the table from a refused paste', async () => {
    const cases = [
      {
        name: 'no record',
        record: null,
        says: said('No runs are recorded on this device.'),
      },
      {
        name: 'a record whose text is spoilt',
        record: '["9\\t\\t4\\t4\\t6\\t4\\t180", "\\t6',
        says: said('The record of runs on this device is damaged and cannot be read. Type the counts into the table.'),
      },
      {
        name: 'a record whose names of cells are lost',
        record: JSON.stringify(recordRuns),
        header: '{',
        says: said('The record of runs on this device is damaged and cannot be read. Type the counts into the table.'),
      },
      {
        name: 'a record of 1,001 runs',
        record: JSON.stringify(Array.from({ length: 1001 }, () => recordRuns[0])),
        says: said(
          'Nothing was taken in: the table holds at most %1 rows, and the %2 runs of this device do not fit below its %3 rows.',
          '1000',
          '1001',
          '0',
        ),
      },
    ];
    for (const c of cases) {
      const { page } = await openWithRecord(c.record, c.header ? { header: c.header } : {});
      await take(page);
      assert.equal(await message(page), c.says, c.name);
      assert.deepEqual(await rows(page), [], c.name);
      assert.equal(await page.$$eval('#class-runs tbody', (t) => t.length), 0, c.name);
      await page.close();
    }
  });

  const focused = (page) =>
    page.evaluate(() => {
      const e = document.activeElement;
      return e?.dataset.row !== undefined ? `${e.dataset.row}:${e.dataset.lane}` : e?.className || e?.tagName;
    });
  it('types counts as a spreadsheet does: Enter moves down, past the last row to a new one; Tab never reaches a delete', async () => {
    const page = await openWithNothingKept();
    // A new row takes the keys at once.
    await page.click('#class-add');
    assert.equal(await focused(page), '0:0');
    for (const key of ['9', 'Enter', '3', 'Enter']) {
      if (key === 'Enter') await page.keyboard.press('Enter');
      else await page.keyboard.type(key);
    }
    assert.deepEqual(await rows(page), [
      ['9', ''],
      ['3', ''],
      ['', ''],
    ]);
    assert.equal(await focused(page), '2:0');
    // An empty last row adds no more rows; Shift+Enter and the arrows move up and down.
    await page.keyboard.press('Enter');
    assert.equal((await rows(page)).length, 3);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Shift');
    assert.equal(await focused(page), '1:0');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focused(page), '0:0');
    // Tab from the first box through the table and on: never a row's 「×」.
    const path = [];
    for (let i = 0; i < 8; ++i) {
      await page.keyboard.press('Tab');
      path.push(await focused(page));
    }
    assert.deepEqual(path.slice(0, 5), ['0:1', '1:0', '1:1', '2:0', '2:1']);
    assert.ok(!path.includes('class-remove'), path.join(' '));
    // A word is refused, and Enter stays in its box to have it typed again.
    await page.focus('input[data-row="1"][data-lane="1"]');
    await page.keyboard.type('三');
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), '1:1');
    assert.equal(await message(page), said(notACount, '三'));
    // From the keyboard a row goes with Ctrl+Delete, says so, and Ctrl+Z brings it back.
    await page.focus('input[data-row="0"][data-lane="1"]');
    await page.keyboard.down('Control');
    await page.keyboard.press('Delete');
    await page.keyboard.up('Control');
    assert.deepEqual(await rows(page), [
      ['3', ''],
      ['', ''],
    ]);
    assert.equal(await message(page), said('Row %1 was removed. 「元に戻す」 (Ctrl+Z) brings it back.', '1'));
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await waitRows(page, [
      ['9', ''],
      ['3', ''],
      ['', ''],
    ]);
    await closeForgettingRows(page);
  });

  it('keeps every edit of three tabs confirming at once, and all three end on the stored table', async () => {
    const start = [
      [1, 2],
      [3, 4],
      [5, 6],
    ];
    const tabs = [(await openWith(start)).page];
    for (let i = 0; i < 2; ++i) {
      const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
      page.on('dialog', (d) => d.accept());
      await page.waitForSelector('#class-results[data-ready]');
      tabs.push(page);
    }
    // Each tab confirms a count in its own row, within the same few milliseconds.
    const edits = [
      [0, 0, '7'],
      [1, 1, '8'],
      [2, 0, '9'],
    ];
    await Promise.all(
      tabs.map((page, i) =>
        page.$eval(
          `input[data-row="${edits[i][0]}"][data-lane="${edits[i][1]}"]`,
          (input, v) => {
            input.value = v;
            input.dispatchEvent(new Event('change', { bubbles: true }));
          },
          edits[i][2],
        ),
      ),
    );
    const want = [
      ['7', '2'],
      ['3', '8'],
      ['9', '6'],
    ];
    for (const page of tabs) await waitRows(page, want);
    assert.deepEqual((await keptStore(tabs[0])).rows, [
      [7, 2],
      [3, 8],
      [9, 6],
    ]);
    // A count half typed in one tab survives another tab's write and a reload.
    // (A tab in the background draws no frames, and a click waits for one.)
    await tabs[0].bringToFront();
    await tabs[0].click('input[data-row="2"][data-lane="1"]', { clickCount: 3 });
    await tabs[0].keyboard.type('5');
    await tabs[1].$eval('input[data-row="0"][data-lane="1"]', (input) => {
      input.value = '0';
      input.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await waitRows(tabs[0], [
      ['7', '0'],
      ['3', '8'],
      ['9', '5'],
    ]);
    await reloaded(tabs[0]);
    const after = [
      ['7', '0'],
      ['3', '8'],
      ['9', '5'],
    ];
    for (const page of tabs) await waitRows(page, after);
    await tabs[0].evaluate(() => localStorage.clear());
    for (const page of tabs) await page.close();
  });

  it('reads one named column as its mode without a chooser, and says what a file of names alone or a stored count at no row is', async () => {
    const { page } = await openWith([[1, 2]]);
    // One column named for one mode, opened and pasted: that mode's counts, no chooser to answer.
    await upload(page, fileOf('one-named.csv', '２人が動くとき\n5\n6\n'));
    await waitRows(page, [
      ['5', ''],
      ['6', ''],
    ]);
    assert.equal(await dialogNow(page), null);
    await pasteInto(page, '.class-table', '１人が動くとき\n4\n');
    await waitRows(page, [
      ['5', ''],
      ['6', ''],
      ['', '4'],
    ]);
    assert.equal(await dialogNow(page), null);
    await page.click('#class-undo');
    await upload(page, fileOf('names.csv', '２人が動くとき,１人が動くとき\r\n'));
    await page.waitForFunction(() => document.querySelector('#class-message').textContent.startsWith('names.csv'));
    assert.equal(
      await message(page),
      said(
        '%1 was not read, and nothing on screen changed. %2',
        'names.csv',
        said('The file holds only the names of the columns, no counts. Open the file that holds the runs.'),
      ),
    );
    assert.deepEqual(await rows(page), [
      ['5', ''],
      ['6', ''],
    ]);
    // A count said to be typed at row −1: nothing is unsaved, and leaving asks nothing.
    await page.evaluate(() =>
      localStorage.setItem(
        'numora-answer-class-results',
        JSON.stringify({ rows: [[1, 2]], saved: [[1, 2]], editing: { row: -1, lane: 0, text: '5' } }),
      ),
    );
    let asked = 0;
    page.on('dialog', (d) => {
      if (d.type() === 'beforeunload') asked += 1;
    });
    await reloaded(page);
    // A gesture (a key, which needs no layout): a question would be asked if one were due.
    await page.keyboard.press('Tab');
    await reloaded(page);
    assert.equal(asked, 0);
    await page.close();
  });

  it('says so when a damaged store cannot be kept aside, and keeps no edit over it until the message is closed', async () => {
    const damagedText = '{"rowCount":3,"rows":[[3,5],[7,8],[9,';
    await keeper.evaluate((t) => {
      localStorage.clear();
      localStorage.setItem('numora-answer-class-results', t);
    }, damagedText);
    const page = await site.browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    page.on('dialog', (d) => d.accept());
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.goto(site.url);
    await page.waitForSelector('#class-results[data-ready]');
    const told = await page.$$eval('#class-damage p', (ps) => ps.map((p) => p.textContent));
    assert.equal(
      told.at(-1),
      said(
        "The browser's storage is full, so the damaged text could not be kept aside, and changes to the table are not kept in this browser until you close this message. Save the damaged text first if you want to keep it.",
      ),
    );
    assert.deepEqual(await rows(page), [
      ['3', '5'],
      ['7', '8'],
    ]);
    assert.equal(await kept(page), damagedText);
    await page.close();
  });

  it('keeps aside a damaged text written while the page is open before it keeps the table over it', async () => {
    const { page } = await openWith([[1, 2]]);
    const damagedText = '{"rowCount":2,"rows":[[3,5],[7,';
    await keeper.evaluate((t) => localStorage.setItem('numora-answer-class-results', t), damagedText);
    await page.click('input[data-row="0"][data-lane="0"]', { clickCount: 3 });
    await page.keyboard.type('4');
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => localStorage.getItem('numora-answer-class-results').includes('"rows":[[4,2]]'));
    assert.equal(await page.evaluate(() => localStorage.getItem('numora-answer-class-results-damaged')), damagedText);
    // The next visit tells of it.
    await reloaded(page);
    assert.equal(await page.$eval('#class-damage', (e) => e.hidden), false);
    await closeForgettingRows(page);
  });

  it("asks before it counts a typed count no run from the class's starting points gives, in the engine's words", async () => {
    const { page } = await openWith([[4, null]]);
    // The native engine's flags of one run from the page's starting points.
    const nativeFlags = (mode, meetings) => {
      const input = JSON.stringify({ runs: [{ mode, meetings }], rules: { momo: [4, 4], dog: [6, 4] } });
      const out = execFileSync(reference, {
        input: `classdata class_runs_check ${Buffer.from(input).toString('hex')}\n`,
        encoding: 'utf8',
      });
      return JSON.parse(Buffer.from(out.trim(), 'hex').toString('utf8')).checks[0].flags;
    };
    const [flag] = nativeFlags('both', 93);
    assert.equal(flag.flag, 'implausible');
    const question = said(flag.reason, ...flag.args);
    assert.match(question, /93/);
    for (const [answer, want] of [
      ['cancel', [['4', '']]],
      ['keep', [['93', '']]],
    ]) {
      await page.click('input[data-row="0"][data-lane="0"]', { clickCount: 3 });
      await page.keyboard.type('93');
      await page.keyboard.press('Enter');
      await page.waitForSelector('dialog.count-question[open]', { timeout: 10000 });
      assert.equal(await page.$eval('dialog[open] p', (p) => p.textContent), question);
      if (answer === 'keep') await page.click('dialog[open] .modal-buttons button:first-child');
      else await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog'));
      await waitRows(page, want);
      assert.equal(await page.$$eval('dialog', (ds) => ds.length), 0, 'asked once');
    }
    // A count a run gives goes in without a question.
    assert.deepEqual(nativeFlags('one', 6), []);
    await page.click('input[data-row="0"][data-lane="1"]');
    await page.keyboard.type('6');
    await page.keyboard.press('Tab');
    await waitRows(page, [['93', '6']]);
    await closeForgettingRows(page);
  });

  it("saves the class under its name and day, keeps them over a reload, and starts a new class on today's date", async () => {
    const { page } = await openWith([[4, 6]], []);
    await page.type('#class-name', '2年3組');
    await page.$eval('#class-day', (d) => {
      d.value = '2027-01-14';
      d.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.keyboard.press('Tab');
    const out = execFileSync(reference, {
      input: `classdata class_name ${Buffer.from(JSON.stringify({ name: '2年3組', day: '2027-01-14' })).toString('hex')}\n`,
      encoding: 'utf8',
    });
    const { fileName } = JSON.parse(Buffer.from(out.trim(), 'hex').toString('utf8'));
    assert.equal(fileName, '2年3組 1月14日.csv');
    await savePicker(page, 'write');
    await page.click('#class-save');
    await page.waitForFunction(() => window.savedFiles.length === 1);
    assert.equal((await page.evaluate(() => window.savedFiles))[0].name, fileName);
    await reloaded(page);
    assert.deepEqual(
      await page.evaluate(() => [
        document.querySelector('#class-name').value,
        document.querySelector('#class-day').value,
      ]),
      ['2年3組', '2027-01-14'],
    );
    await page.click('#class-new');
    await waitRows(page, []);
    const day = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    assert.deepEqual(
      await page.evaluate(() => [
        document.querySelector('#class-name').value,
        document.querySelector('#class-day').value,
      ]),
      ['', day],
    );
    await closeForgettingRows(page);
  });
  // The class's runs with every field, as a device's record or the class file gives them.
  const classData = (name, input) =>
    JSON.parse(
      Buffer.from(
        execFileSync(reference, {
          input: `classdata ${name} ${Buffer.from(JSON.stringify(input)).toString('hex')}\n`,
          encoding: 'utf8',
        }).trim(),
        'hex',
      ).toString('utf8'),
    );
  const runCases = JSON.parse(readFileSync(join(here, '../../tests/data/class_inputs.json'), 'utf8')).runCases;
  // Each run's group: its fields (the number, then the name to the ending,
  // past the box), the reasons below them, its box and whether it counts.
  const runsShown = (page) =>
    page.$$eval('#class-runs tbody', (groups) =>
      groups.map((g) => ({
        cells: [...g.rows[0].cells].filter((_, k) => k !== 1).map((c) => c.textContent),
        reasons: [...g.querySelectorAll('.class-run-reasons [data-flag]')].map((p) => p.textContent.trim()),
        box: g.querySelector('input[type=checkbox]')?.checked ?? null,
        counted: g.classList.contains('counted'),
      })),
    );
  const waitRuns = (page, n) =>
    page.waitForFunction((k) => document.querySelectorAll('#class-runs tbody').length === k, { timeout: 10000 }, n);
  it("shows a 7-column record's runs with every field and their flags, counts a flagged run on purpose, and saves every column", async () => {
    const record = runCases.find((c) => c.name.startsWith('runs: the trial')).text;
    const runs = classData('class_runs_read', { text: record }).runs;
    const { figures } = classData('class_runs_check', { runs, rules: { momo: [4, 4], dog: [6, 4] } });
    const { page, errors } = await openWith([], []);
    await upload(page, fileOf('trial.tsv', record));
    await waitRuns(page, runs.length);
    await waitRows(page, []);
    const shownRuns = await runsShown(page);
    // Every field of each run, as the record has it.
    runs.forEach((r, i) => {
      const mode = r.mode === 'both' ? said('when both move') : said('when one moves');
      const start =
        r.momo && r.dog ? said('Momotaro (%1, %2), the dog (%3, %4)', ...[...r.momo, ...r.dog].map(String)) : '';
      const ending = r.finished === null ? '' : said(r.finished ? 'To the end' : 'Stopped');
      const seconds = r.seconds === null ? '' : said('%1 s', String(r.seconds));
      assert.deepEqual(shownRuns[i].cells, [String(i + 1), r.who, mode, start, String(r.meetings), seconds, ending]);
    });
    // The slips flagged with their reasons in Japanese, and left out.
    const stopped = shownRuns.findIndex((r) => r.cells[6] === said('Stopped'));
    assert.ok(stopped >= 0);
    assert.match(shownRuns[stopped].reasons.join(' '), /秒で中止した実験です。180 秒の実験ではありません。/);
    assert.equal(shownRuns[stopped].counted, false);
    assert.equal(shownRuns[stopped].box, false);
    const elsewhere = shownRuns.filter((r) => r.reasons.some((t) => t.startsWith('出発点が違います')));
    assert.ok(elsewhere.length >= 2, 'the runs from (5, 4)');
    assert.ok(shownRuns.filter((r) => r.reasons.length === 0).every((r) => r.box === null && r.counted));
    const mean = () => page.$eval('#class-mean', (m) => m.textContent);
    const leftOut = figures.both.leftOut + figures.one.leftOut;
    assert.equal(
      await mean(),
      `${said("The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs)", said('when both move'), '9.03', String(figures.both.counted), said('when one moves'), '6.34', String(figures.one.counted))} ${lab['%n flagged run(s) are left out.'].replace('%n', String(leftOut))}`,
    );
    // The stopped run counted on purpose: the figures hold one run more, and say so.
    await page.click(`#class-runs input[data-run="${stopped}"]`);
    await page.waitForFunction(
      (i) => document.querySelectorAll('#class-runs tbody')[i].classList.contains('counted'),
      {},
      stopped,
    );
    assert.match(await mean(), new RegExp(lab['%n flagged run(s) are counted on purpose.'].replace('%n', '1')));
    // Saved: the class file of every column, the tick under 「含める」.
    await savePicker(page, 'write');
    await page.click('#class-save');
    await page.waitForFunction(() => window.savedFiles.length === 1);
    const saved = (await page.evaluate(() => window.savedFiles))[0].text;
    const header = saved.replace(/^\uFEFF/, '').split('\r\n')[0];
    // The record's columns, the first meeting (which this older record lacks) and the tick.
    assert.deepEqual(header.split(','), [
      ...record.split('\n')[0].split('\t'),
      '最初に会ったときの犬のタイマー回数',
      '含める',
    ]);
    assert.deepEqual(
      classData('class_runs_read', { text: saved }).runs,
      runs.map((r, i) => (i === stopped ? { ...r, included: true } : r)),
    );
    // Kept over a reload, and the saved file opened again is the same table.
    const before = await runsShown(page);
    await reloaded(page);
    assert.deepEqual(await runsShown(page), before);
    await upload(page, fileOf('saved.csv', saved));
    await page.waitForFunction(() => document.querySelector('#class-message').textContent === '');
    assert.deepEqual(await runsShown(page), before);
    assert.deepEqual(errors, []);
    await closeForgettingRows(page);
  });

  it("takes a pasted record's copy in as runs with every field, and notices the same block pasted twice", async () => {
    const record = runCases.find((c) => c.name.startsWith('runs: the device')).text;
    const runs = classData('class_runs_read', { text: record }).runs;
    const { page, errors } = await openWith([], []);
    const paste = (text) =>
      page.$eval(
        '.class-table',
        (t, x) => {
          const data = new DataTransfer();
          data.setData('text/plain', x);
          t.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        },
        text,
      );
    await paste(record);
    await waitRuns(page, runs.length);
    assert.equal(
      await message(page),
      lab["%n run(s) pasted were added below the table's."].replace('%n', String(runs.length)),
    );
    assert.deepEqual(
      (await runsShown(page)).map((r) => r.cells[1]),
      runs.map((r) => r.who),
    );
    await paste(record);
    await page.waitForFunction(
      (m) => document.querySelector('#class-message').textContent === m,
      {},
      said('Nothing was pasted: every run copied is in the table already (the same block pasted twice).'),
    );
    await waitRuns(page, runs.length);
    assert.deepEqual(errors, []);
    await closeForgettingRows(page);
  });
  it('keeps several named classes on one device apart across reloads: a new class shelves the open one, and choosing brings it back', async () => {
    const record = runCases.find((c) => c.name.startsWith('runs: the trial')).text;
    const { page, errors } = await openWith([], []);
    await upload(page, fileOf('trial.tsv', record));
    await waitRuns(page, 61);
    const info = () =>
      page.evaluate(() => [document.querySelector('#class-name').value, document.querySelector('#class-day').value]);
    // The class takes the name and day its runs carry.
    assert.deepEqual(await info(), ['2年3組', '2027-01-14']);
    const choices = () =>
      page.evaluate(() => {
        const label = document.querySelector('#class-choice-label');
        return label.hidden ? [] : [...document.querySelectorAll('#class-choice option')].map((o) => o.textContent);
      });
    assert.deepEqual(await choices(), [], 'no other class yet');
    // A second class the same day: the first (as its file holds it: no question) is kept, the second starts clean.
    await page.click('#class-new');
    await waitRuns(page, 0);
    await waitRows(page, []);
    await page.$eval('#class-name', (n) => {
      n.value = '2年4組';
      n.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.$eval('#class-day', (d) => {
      d.value = '2027-01-14';
      d.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.click('#class-add');
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await waitRows(page, [
      ['5', ''],
      ['', ''],
    ]);
    await page.waitForFunction(() => document.querySelector('#class-choice option').textContent === '2年4組 1月14日');
    assert.deepEqual(await choices(), ['2年4組 1月14日', '2年3組 1月14日']);
    await reloaded(page);
    await waitRows(page, [
      ['5', ''],
      ['', ''],
    ]);
    assert.deepEqual(await info(), ['2年4組', '2027-01-14']);
    assert.deepEqual(await choices(), ['2年4組 1月14日', '2年3組 1月14日']);
    // The first class chosen again: its runs, name and day, the second on the shelf in its place.
    await page.select('#class-choice', '0');
    await waitRuns(page, 61);
    await waitRows(page, []);
    assert.deepEqual(await info(), ['2年3組', '2027-01-14']);
    assert.deepEqual(await choices(), ['2年3組 1月14日', '2年4組 1月14日']);
    await reloaded(page);
    await waitRuns(page, 61);
    assert.deepEqual(await choices(), ['2年3組 1月14日', '2年4組 1月14日']);
    await savePicker(page, 'write');
    await page.click('#class-save');
    await page.waitForFunction(() => window.savedFiles.length === 1);
    assert.equal((await page.evaluate(() => window.savedFiles))[0].name, '2年3組 1月14日.csv');
    // And the second back, as it was left.
    await page.select('#class-choice', '0');
    await waitRows(page, [
      ['5', ''],
      ['', ''],
    ]);
    await waitRuns(page, 0);
    assert.deepEqual(await info(), ['2年4組', '2027-01-14']);
    assert.deepEqual(errors, []);
    await closeForgettingRows(page);
  });
  it('leaves the open class open when the browser cannot keep it beside the others, and says so', async () => {
    const { page, errors } = await openWith(
      [
        [4, 6],
        [5, 7],
      ],
      [],
    );
    await page.$eval('#class-name', (n) => {
      n.value = '2年3組';
      n.dispatchEvent(new Event('change', { bubbles: true }));
    });
    // The storage refuses the shelf of classes alone, as a full one refuses a larger text.
    await page.evaluate(() => {
      // Kept to be called with the storage as its this, as the page calls it.
      // eslint-disable-next-line @typescript-eslint/unbound-method
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === 'numora-answer-classes')
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        setItem.call(this, key, value);
      };
    });
    await page.click('#class-new');
    await answerSaveQuestion(page, 'Discard');
    await page.waitForFunction(
      (m) => document.querySelector('#class-message').textContent === m,
      {},
      said(
        'The class could not be kept in this browser (its storage is full), so it was left open. Save it to a file first.',
      ),
    );
    await waitRows(page, [
      ['4', '6'],
      ['5', '7'],
    ]);
    assert.equal(await page.$eval('#class-name', (n) => n.value), '2年3組');
    assert.equal(await page.$eval('#class-choice-label', (l) => l.hidden), true, 'no class on the shelf');
    assert.deepEqual(errors, []);
    await closeForgettingRows(page);
  });
});
