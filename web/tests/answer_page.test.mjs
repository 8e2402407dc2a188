// The answer page in headless Chromium: the figures through the charts'
// accessible names, a dragged walker and a click on the map against the
// native engine, the layout at three screen sizes, and the handout as PDF.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { labTexts } from '../scripts/lab-texts.mjs';
import { openPage, sleep, startBrowser, startServer } from './browser.mjs';
import { assertAnswerShows } from './support.mjs';


let browser, close, server, url;
before(async () => {
  ({ browser, close } = await startBrowser());
  ({ server, url } = await startServer());
  url += 'answer.html';
});
after(async () => {
  await close();
  server.close();
});

const barsLabel = (page) => page.$eval('svg.bars', (s) => s.getAttribute('aria-label'));
const sentence = (page) => page.$eval('#sentence', (p) => p.textContent);

// Waits until the page shows the figures of momo and dog, and returns the bars' name.
async function figuresFor(page, momo, dog) {
  await page.waitForFunction((want) => document.body.dataset.figures === want, { timeout: 20000 }, `${momo} ${dog}`);
  return barsLabel(page);
}

describe('the answer page', () => {
  it('shows 9.44 and 6.14 for the defaults, in the lab\'s Japanese', async () => {
    const { page, errors } = await openPage(browser, url, { width: 1280, height: 720 });
    const label = await barsLabel(page);
    assert.match(label, /２人が動くとき 9\.44/);
    assert.match(label, /6\.14/);
    const said = await sentence(page);
    assert.match(said, /1\.54/);
    assert.doesNotMatch(said, /[A-Za-z]/, 'the sentence is all Japanese');
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('follows a click on the map and a dragged walker with the native engine\'s figures', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.click('svg.map g.cell[data-x="9"][data-y="2"]');
    assertAnswerShows(await figuresFor(page, [4, 4], [9, 2]), [4, 4], [9, 2]);
    // Drag the dog's mark to the point 2,7 of the board.
    const to = await page.$eval('svg.board', (svg) => {
      const p = new DOMPoint(2, 7).matrixTransform(svg.getScreenCTM());
      return [p.x, p.y];
    });
    const from = await page.$eval('[data-walker="犬"]', (g) => { const r = g.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, { steps: 8 });
    await page.mouse.up();
    assertAnswerShows(await figuresFor(page, [4, 4], [2, 7]), [4, 4], [2, 7]);
    // The keyboard moves Momotaro, and the map follows him.
    await page.$eval('[data-walker="桃"]', (g) => g.focus());
    await page.keyboard.press('ArrowRight');
    assertAnswerShows(await figuresFor(page, [5, 4], [2, 7]), [5, 4], [2, 7]);
    await page.waitForFunction(() => document.body.dataset.map === '5,4', { timeout: 20000 });
    await page.close();
  });

  for (const [width, height] of [[1280, 720], [1920, 1080], [1024, 768]]) {
    it(`lays out at ${width} × ${height} with nothing cut or overlapping`, async () => {
      const { page } = await openPage(browser, url, { width, height });
      const boxes = await page.$$eval('#answer > section', (ss) => ss.map((s) => {
        const r = s.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, cut: s.scrollWidth > s.clientWidth + 1 };
      }));
      const wide = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
      assert.equal(wide, false, 'no sideways scrolling');
      for (const b of boxes) assert.equal(b.cut, false, 'no panel cut');
      for (let i = 0; i < boxes.length; ++i) {
        for (let j = i + 1; j < boxes.length; ++j) {
          const a = boxes[i], b = boxes[j];
          const overlap = a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
          assert.equal(overlap, false, `panels ${i} and ${j} overlap`);
        }
      }
      // Every text of the charts lies inside its chart.
      const outside = await page.$$eval('svg.bars text, svg.map text', (ts) => ts.filter((t) => {
        const r = t.getBoundingClientRect(), s = t.ownerSVGElement.getBoundingClientRect();
        return r.left < s.left - 1 || r.right > s.right + 1 || r.top < s.top - 1 || r.bottom > s.bottom + 1;
      }).map((t) => t.textContent));
      assert.deepEqual(outside, []);
      await page.close();
    });
  }

  it('prints a handout on A4 whose text reads back', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    const said = await sentence(page);
    const pdf = join(mkdtempSync(join(tmpdir(), 'numora-handout-')), 'handout.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    assert.match(text, /9\.44/);
    assert.ok(text.replace(/\s+/g, '').includes(said.replace(/\s+/g, '').slice(0, 20)), 'the sentence is on the page');
    const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1];
    assert.ok(Number(pages) <= 2, `${pages} pages`);
    await page.close();
  });
});

describe('the way from the experiment to the answer', () => {
  it('is a link in the margin of a wide screen, outside the experiment\'s window, and none on a narrow one', async () => {
    const { page } = await openPage(browser, url.replace('answer.html', ''), { width: 1280, height: 720 });
    const link = await page.$eval('#answer-link', (a) => { const r = a.getBoundingClientRect(); return { href: a.getAttribute('href'), left: r.left, right: r.right, width: r.width }; });
    const form = await page.$eval('#Form1', (f) => { const r = f.getBoundingClientRect(); return { left: r.left, right: r.right }; });
    assert.equal(link.href, './answer.html');
    assert.ok(link.width > 0 && link.left >= form.right, `link ${JSON.stringify(link)} beside the window ${JSON.stringify(form)}`);
    assert.ok(link.right <= 1280);
    await page.setViewport({ width: 482, height: 375 });
    assert.equal(await page.$eval('#answer-link', (a) => getComputedStyle(a).display), 'none');
    await page.close();
  });
});

describe('the way back', () => {
  it('is a link beside the heading that leads to the experiment', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    assert.equal(await page.$eval('#experiment-link', (a) => a.textContent), '実験に戻る');
    await Promise.all([page.waitForNavigation(), page.click('#experiment-link')]);
    await page.waitForSelector('html[data-ready] #Form1');
    assert.equal(await page.title(), '【ヌモラ実験】　待つのと探すの、どちらが早く会える？');
    await page.close();
  });
});

describe('the race', () => {
  it('counts runs of both modes while it runs, and starts over for new points', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.click('.race-button');
    await page.waitForFunction(() => Number(document.body.dataset.raceRuns) >= 1000, { timeout: 60000 });
    const label = await page.$eval('svg.histogram', (s) => s.getAttribute('aria-label'));
    const means = label.match(/\d+\.\d\d/g).map(Number);
    assert.ok(Math.abs(means[0] - 9.44) < 1 && Math.abs(means[1] - 6.14) < 1, label);  // near the expected values
    await page.click('svg.map g.cell[data-x="8"][data-y="8"]');
    await page.waitForFunction(() => document.body.dataset.raceRuns === '0', { timeout: 10000 });
    await page.close();
  });
});

describe("the class's results", () => {
  // The lab's own words, as the page shows them.
  const lab = labTexts([join(import.meta.dirname, '../../lab/numora-lab_ja.ts')]).NumoraLab;
  const said = (source, ...args) => args.reduce((text, a, i) => text.replaceAll(`%${i + 1}`, a), lab[source]);
  const dir = mkdtempSync(join(tmpdir(), 'numora-class-'));
  // Excel's CSV on a Japanese Windows: CP932, with an NEC special (①) in a memo column.
  const excel = join(dir, 'クラス.csv');
  writeFileSync(excel, execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: '班,メモ,２人が動くとき,１人が動くとき\r\n①,晴れ,7,5\r\n2,,９,４\r\n3,,,6\r\n' }));
  const bad = join(dir, 'bad.csv');
  writeFileSync(bad, 'both,dog_only\n4,5\n多い,2\n');
  const notText = join(dir, 'picture.csv');
  writeFileSync(notText, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0xff, 0xfe, 0x00, 0x81]));

  const rows = (page) => page.$$eval('.class-table tbody tr', (trs) => trs.map((tr) => [...tr.querySelectorAll('input')].map((i) => i.value)));
  const message = (page) => page.$eval('#class-message', (p) => p.textContent);
  // Opens a file and waits for its own outcome: rows for a good file, a
  // refusal naming it for a bad one. Rows already on screen say nothing.
  async function open(page, file, outcome) {
    await (await page.$('#class-open')).uploadFile(file);
    const name = file.split('/').pop();
    if (outcome === 'rows') {
      await page.waitForFunction(() => document.querySelectorAll('.class-table tbody tr').length > 0, { timeout: 10000 });
    } else {
      await page.waitForFunction((n) => document.querySelector('#class-message').textContent.startsWith(n), { timeout: 10000 }, name);
    }
  }

  it('opens an Excel CSV in Shift_JIS, refuses a bad file in Japanese without touching the table, and keeps the rows over a reload', async () => {
    const { page, errors } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await open(page, excel, 'rows');
    assert.deepEqual(await rows(page), [['7', '5'], ['9', '4'], ['', '6']]);
    assert.equal(await message(page), '');
    assert.match(await page.$eval('#class-mean', (p) => p.textContent), /8\.00.*5\.00/);

    await open(page, bad, 'refused');
    assert.equal(await message(page), said('%1 was not read, and nothing on screen changed. %2', 'bad.csv',
      said('Line %1: "%2" is not a count from 0 to %3.', '3', '多い', '32767')));
    assert.match(await message(page), /bad\.csv.*3.*「多い」/);
    assert.deepEqual(await rows(page), [['7', '5'], ['9', '4'], ['', '6']]);
    await open(page, notText, 'refused');
    assert.equal(await message(page), said('%1 was not read, and nothing on screen changed. %2', 'picture.csv',
      said('The file is not text in UTF-8 or Shift_JIS.')));
    assert.match(await message(page), /Shift_JIS/);
    assert.deepEqual(await rows(page), [['7', '5'], ['9', '4'], ['', '6']]);

    // Opened rows are as saved: leaving asks nothing, and they come back.
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await rows(page), [['7', '5'], ['9', '4'], ['', '6']]);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('reads typed full-width digits, refuses words, takes rows pasted from a spreadsheet, and asks before leaving unsaved rows', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await page.evaluate(() => { localStorage.clear(); });
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await rows(page), []);

    await page.click('#class-add');
    await page.type('input[data-row="0"][data-lane="0"]', '１２');
    await page.keyboard.press('Tab');
    await page.type('input[data-row="0"][data-lane="1"]', '三');
    await page.keyboard.press('Tab');
    assert.deepEqual(await rows(page), [['12', '']]);
    assert.equal(await message(page), said('"%1" is not a count from 0 to %2.', '三', '32767'));
    assert.match(await message(page), /「三」/);

    // Two rows copied from a spreadsheet, pasted into the second row.
    await page.click('#class-add');
    await page.$eval('input[data-row="1"][data-lane="0"]', (input) => {
      const data = new DataTransfer();
      data.setData('text/plain', '3\t４\r\n5\t\r\n');
      input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    assert.deepEqual(await rows(page), [['12', ''], ['3', '4'], ['5', '']]);
    await page.$eval('input[data-row="0"][data-lane="0"]', (input) => {
      const data = new DataTransfer();
      data.setData('text/plain', '1\t2\nx\t3\n');
      input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    assert.equal(await message(page), said('Nothing was pasted: "%1" is not a count from 0 to %2.', 'x', '32767'));
    assert.match(await message(page), /「x」/);
    assert.deepEqual(await rows(page), [['12', ''], ['3', '4'], ['5', '']]);

    // Unsaved: leaving asks first; staying or not, the rows are kept.
    const asked = new Promise((resolve) => page.once('dialog', async (d) => { resolve(d.type()); await d.accept(); }));
    await page.reload();
    assert.equal(await Promise.race([asked, sleep(10000).then(() => 'nothing asked')]), 'beforeunload');
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await rows(page), [['12', ''], ['3', '4'], ['5', '']]);

    // Saved as the lab's file: nothing is asked any more.
    await page.click('#class-save');  // a gesture, so a question would be asked if one were due
    await page.waitForFunction(() => {
      const kept = JSON.parse(localStorage.getItem('numora-answer-class-results') ?? 'null');
      return kept !== null && JSON.stringify(kept.saved) === JSON.stringify(kept.rows) && kept.rows.length === 3;
    });
    let dialogs = 0;
    page.on('dialog', async (d) => { dialogs += 1; await d.accept(); });
    // A row added and taken away again leaves nothing unsaved. Clicked from the
    // page itself: the figures arriving above can move the buttons between the
    // mouse's aim and its click on a busy machine.
    await page.$eval('#class-add', (b) => b.click());
    await page.$eval('.class-table tbody tr:last-child .class-remove', (b) => b.click());
    assert.deepEqual(await rows(page), [['12', ''], ['3', '4'], ['5', '']]);
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    assert.equal(dialogs, 0);
    await page.close();
  });
});
