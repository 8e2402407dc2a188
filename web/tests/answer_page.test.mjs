import { fileURLToPath } from 'node:url';
// The answer page in headless Chromium: the figures through the charts'
// accessible names, a dragged walker and a click on the map against the
// native engine, the layout at five screen sizes, and the handout as PDF.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { labTexts } from '../scripts/lab-texts.mjs';
import { look, openPage, sleep, startBrowser, startServer } from './browser.mjs';
import { assertAnswerShows, buildDir, nativeAnswer } from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// The native engine's answers about class files: its limits, and its table of
// a text with the columns given or found by name.
const reference = join(buildDir, 'web/answer/numora-answer-reference');
const nativeLimits = () => JSON.parse(execFileSync(reference, { input: 'limits\n', encoding: 'utf8' }));
const nativeTable = (text, c) =>
  JSON.parse(
    execFileSync(reference, {
      input: `class ${text ? Buffer.from(text, 'utf8').toString('hex') : '-'} ${c ? `${c.both} ${c.one} ${c.header ? 1 : 0}` : '-1 -1 0'}\n`,
      encoding: 'utf8',
    }),
  );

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
  it("shows 9.44 and 6.14 for the defaults, in the lab's Japanese", async () => {
    const { page, errors } = await openPage(browser, url, { width: 1280, height: 720 });
    const label = await barsLabel(page);
    assert.match(label, /２人が動くとき 9\.44/);
    assert.match(label, /6\.14/);
    assert.match(await page.$eval('p.ratio', (p) => p.textContent), /1\.54/);
    const said = await sentence(page);
    assert.match(said, /19\.5 秒/);
    assert.doesNotMatch(said, /[A-Za-z]/, 'the sentence is all Japanese');
    assert.deepEqual(errors, []);
    await page.close();
  });

  it("follows a click on the map and a dragged walker with the native engine's figures", async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.click('svg.map g.cell[data-x="9"][data-y="2"]');
    assertAnswerShows(await figuresFor(page, [4, 4], [9, 2]), [4, 4], [9, 2]);
    // Drag the dog's mark to the point 2,7 of the board.
    const to = await page.$eval('svg.board', (svg) => {
      const p = new DOMPoint(2, 7).matrixTransform(svg.getScreenCTM());
      return [p.x, p.y];
    });
    const from = await page.$eval('[data-walker="犬"]', (g) => {
      const r = g.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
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

  // The boxes under the board: a point from 0 to 10 moves the walker; an
  // emptied box or anything else puts the point back, never 0.
  it("names each coordinate box and walker with its value, and reaches the map's cells by keyboard", async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await figuresFor(page, [4, 4], [6, 4]);
    const name = async (sel) =>
      (await page.accessibility.snapshot({ root: await page.$(sel), interestingOnly: false }))?.name;
    const names = [];
    for (const sel of ['#momo-x', '#momo-y', '#dog-x', '#dog-y']) names.push(await name(sel));
    assert.equal(new Set(names).size, 4, `each box its own name: ${names}`);
    for (const [i, n] of names.entries()) assert.match(n, i % 2 ? /: y$/ : /: x$/, n);
    const sliders = await page.$$eval('svg.board [role=slider]', (gs) =>
      gs.map((g) =>
        ['aria-valuemin', 'aria-valuemax', 'aria-valuenow', 'aria-valuetext'].map((a) => g.getAttribute(a)),
      ),
    );
    assert.deepEqual(sliders, [
      ['0', '10', '4', '(4, 4)'],
      ['0', '10', '6', '(6, 4)'],
    ]);
    await page.waitForFunction(() => document.body.dataset.map === '4,4', { timeout: 20000 });
    const tabbable = await page.$$eval('svg.map g.cell[tabindex="0"]', (gs) =>
      gs.map((g) => `${g.dataset.x},${g.dataset.y}`),
    );
    assert.deepEqual(tabbable, ['6,4'], "one cell in the Tab order: the dog's");
    await page.$eval('svg.map g.cell[tabindex="0"]', (g) => g.focus());
    for (const key of ['ArrowRight', 'ArrowUp', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowRight'])
      await page.keyboard.press(key);
    assert.equal(
      await page.evaluate(() => `${document.activeElement.dataset.x},${document.activeElement.dataset.y}`),
      '8,2',
    );
    await page.keyboard.press('Enter');
    assertAnswerShows(await figuresFor(page, [4, 4], [8, 2]), [4, 4], [8, 2]);
    await page.close();
  });

  it('moves a walker by its boxes and refuses what is not a point from 0 to 10', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await figuresFor(page, [4, 4], [6, 4]);
    const entries = [
      { box: '#dog-x', typed: '8', point: ['4,4', '8,4'] },
      { box: '#dog-x', typed: '', point: ['4,4', '8,4'] },
      { box: '#dog-y', typed: '11', point: ['4,4', '8,4'] },
      { box: '#dog-y', typed: '1e1', point: ['4,4', '8,4'] },
      { box: '#momo-y', typed: '3.5', point: ['4,4', '8,4'] },
      { box: '#momo-y', typed: '-1', point: ['4,4', '8,4'] },
      { box: '#momo-y', typed: '10', point: ['4,10', '8,4'] },
    ];
    for (const e of entries) {
      await page.click(e.box, { clickCount: 3 });
      await page.keyboard.press('Backspace');
      await page.keyboard.type(e.typed);
      await page.keyboard.press('Tab');
      await figuresFor(page, e.point[0], e.point[1]);
      const [x, y] = e.box.startsWith('#dog') ? e.point[1].split(',') : e.point[0].split(',');
      const boxes = await page.$$eval(e.box.startsWith('#dog') ? '#dog-x, #dog-y' : '#momo-x, #momo-y', (is) =>
        is.map((i) => i.value),
      );
      assert.deepEqual(boxes, [x, y], `${e.box} ${JSON.stringify(e.typed)}`);
    }
    await page.close();
  });

  it('computes the map only for the newest of many quick moves', async () => {
    const page = await browser.newPage();
    // Counts the requests for a map the page hands its workers.
    await page.evaluateOnNewDocument(() => {
      window.mapRequests = 0;
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (message, ...rest) {
        if (message?.request?.kind === 'map') window.mapRequests += 1;
        return post.call(this, message, ...rest);
      };
    });
    await page.goto(url);
    await page.waitForSelector('html[data-ready]', { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.mapRequests), 1);
    // Twenty-two arrow keys at once: down to the edge, up to the other, and down to 4,6.
    await page.$eval('[data-walker="桃"]', (g) => {
      for (const [key, n] of [
        ['ArrowDown', 6],
        ['ArrowUp', 10],
        ['ArrowDown', 6],
      ]) {
        for (let i = 0; i < n; ++i) g.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      }
    });
    await page.waitForFunction(() => document.body.dataset.map === '4,6', { timeout: 30000 });
    // The first move's map, then only the last one's.
    assert.equal(await page.evaluate(() => window.mapRequests), 3);
    await page.close();
  });

  // Projectors, a tablet held sideways and upright, and a phone held upright.
  for (const [width, height] of [
    [1280, 720],
    [1920, 1080],
    [1024, 768],
    [768, 1024],
    [390, 844],
  ]) {
    it(`lays out at ${width} × ${height} with nothing cut or overlapping, and text large enough`, async () => {
      const { page } = await openPage(browser, url, { width, height });
      // The race run for a moment at the fastest, so that its histogram has text too.
      await page.select('.race-speed', '3');
      await page.click('.race-button');
      // On the phone long enough for numbers of runs of five digits, the widest.
      const enough = width < 600 ? 100000 : 200;
      await page.waitForFunction((n) => Number(document.body.dataset.raceRuns) >= n, { timeout: 90000 }, enough);
      await page.click('.race-button');
      await page.waitForFunction(() => document.querySelector('svg.histogram text') !== null, { timeout: 10000 });
      const boxes = await page.$$eval('#answer > section', (ss) =>
        ss.map((s) => {
          const r = s.getBoundingClientRect();
          return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, cut: s.scrollWidth > s.clientWidth + 1 };
        }),
      );
      const wide = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
      assert.equal(wide, false, 'no sideways scrolling');
      for (const b of boxes) assert.equal(b.cut, false, 'no panel cut');
      for (let i = 0; i < boxes.length; ++i) {
        for (let j = i + 1; j < boxes.length; ++j) {
          const a = boxes[i],
            b = boxes[j];
          const overlap = a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
          assert.equal(overlap, false, `panels ${i} and ${j} overlap`);
        }
      }
      // Every text of the charts lies inside its chart.
      // (Queried and measured in one go: a redraw still on its way may
      // replace a chart's texts between two steps.)
      const outside = await page.evaluate(() =>
        [...document.querySelectorAll('svg.bars text, svg.map text, svg.histogram text, svg.lane-board text')]
          .filter((t) => {
            const r = t.getBoundingClientRect(),
              s = t.ownerSVGElement.getBoundingClientRect();
            return r.left < s.left - 1 || r.right > s.right + 1 || r.top < s.top - 1 || r.bottom > s.bottom + 1;
          })
          .map((t) => t.textContent),
      );
      assert.deepEqual(outside, []);
      // Every text on screen, of the page and of its charts, in pixels as
      // drawn: on a projector at least a fortieth of the screen's height (the
      // lab's presentation mode), on a tablet in the hand at least 16 px.
      const least = width / height > 1.5 ? height / 40 : 16;
      const small = await page.evaluate((least) => {
        const found = [];
        for (const e of document.querySelectorAll('#answer *')) {
          const own = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
          const r = e.getBoundingClientRect();
          if (!own || r.width === 0 || getComputedStyle(e).visibility === 'hidden') continue;
          let px = parseFloat(getComputedStyle(e).fontSize);
          if (e instanceof SVGElement) {
            const m = e.getScreenCTM();
            px *= Math.hypot(m.a, m.b);
          }
          if (px < 0.95 * least) found.push(`${e.textContent.trim().slice(0, 20)}: ${px.toFixed(1)} px`);
        }
        return found;
      }, least);
      assert.deepEqual(small, [], `texts under ${least.toFixed(1)} px`);
      // A name is never broken across lines: the modes' names heading the
      // table, and the buttons' words.
      const broken = await page.evaluate(() =>
        [...document.querySelectorAll('.per-step th[scope=col], #answer button')]
          .filter((e) => {
            const range = document.createRange();
            range.selectNodeContents(e);
            const lineTops = new Set(
              [...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)),
            );
            return lineTops.size > 1;
          })
          .map((e) => e.textContent.trim()),
      );
      assert.deepEqual(broken, []);
      await page.close();
    });
  }

  it("breaks headings, names and labels between words, never inside one, on every screen and at the experiment's size", async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await figuresFor(page, [4, 4], [6, 4]);
    for (const [width, height] of [
      [482, 375],
      [1280, 720],
      [1920, 1080],
      [1024, 768],
      [768, 1024],
      [390, 844],
    ]) {
      await page.setViewport({ width, height });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(
        await look.brokenWords(
          page,
          '#answer h2, #answer h3, #answer th, #answer label, #answer legend, #answer caption, #answer button',
        ),
        [],
        `${width} × ${height}`,
      );
    }
    await page.close();
  });

  // The defaults and a corner: on screen and on one A4 page, the starting
  // points as numbers, both times in seconds, the conclusion and why.
  for (const { name, momo, dog } of [
    { name: 'the defaults', momo: [4, 4], dog: [6, 4] },
    { name: 'a corner', momo: [0, 0], dog: [10, 10] },
  ]) {
    it(`says the conclusion with both times and why, on screen and on one A4 handout, for ${name}`, async () => {
      const { page } = await openPage(browser, url, { width: 1280, height: 720 });
      await figuresFor(page, [4, 4], [6, 4]);
      for (const [box, v] of [
        ['#momo-x', momo[0]],
        ['#momo-y', momo[1]],
        ['#dog-x', dog[0]],
        ['#dog-y', dog[1]],
      ]) {
        await page.click(box, { clickCount: 3 });
        await page.keyboard.press('Backspace');
        await page.keyboard.type(String(v));
        await page.keyboard.press('Tab');
      }
      await figuresFor(page, momo, dog);
      const f = nativeAnswer(momo, dog);
      const points = `桃太郎 (${momo[0]}, ${momo[1]})、犬 (${dog[0]}, ${dog[1]})`;
      const seconds = [f.both.expectedSecondsToMeet.toFixed(1), f.one.expectedSecondsToMeet.toFixed(1)];
      const said = await sentence(page);
      // The conclusion in the story's words, with both times in seconds.
      assert.match(said, /時間で比べると/);
      assert.match(said, /彼女の言うとおり/);
      assert.match(said, /２人の歩数の合計/);
      for (const s of seconds) assert.ok(said.includes(`${s} 秒`), `${said} lacks ${s} 秒`);
      assert.doesNotMatch(said, /[A-Za-z%]/, 'the conclusion is all Japanese, every figure filled in');
      const shown = await page.$eval('#answer-points', (p) => p.textContent);
      assert.ok(shown.includes(points), shown);
      const figures = await page.$eval('#answer-figures', (t) => t.textContent);
      assert.match(figures, /最初に会うまでの時間/);
      for (const s of seconds) assert.ok(figures.includes(s), `${figures} lacks ${s}`);
      const why = await page.$eval('#why', (w) => w.textContent);
      assert.match(why, /なぜそうなるのか/);
      assert.match(why, /歩数が 2 倍/);
      // Why the middle is easy to reach, drawn beside the reasons and named.
      const reach = await page.$eval('#why [role=img]', (p) => {
        const r = p.getBoundingClientRect();
        return {
          name: p.getAttribute('aria-label'),
          width: r.width,
          height: r.height,
          arrows: p.querySelectorAll('line[marker-end]').length,
        };
      });
      assert.equal(
        reach.name,
        '真ん中で待てば、となりの 8 つの点のどこからでも 1 歩で会えます。隅で待つと、3 つの点からしか会えません。',
      );
      assert.ok(reach.height >= 60 && reach.width > reach.height, JSON.stringify(reach));
      assert.equal(reach.arrows, 8 + 3, 'the points one step away: 8 in the middle, 3 in a corner');
      // 期待値 said once in plain words.
      const glossed = await page.$$eval(
        '#answer p',
        (ps) => ps.filter((p) => p.textContent.includes('平均すると 1 回に何回会えるか')).length,
      );
      assert.equal(glossed, 1);

      const pdf = join(mkdtempSync(join(tmpdir(), 'numora-handout-')), 'handout.pdf');
      writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
      const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, '');
      for (const want of [points, ...seconds, said, why]) {
        assert.ok(text.includes(want.replace(/\s+/g, '')), `the handout lacks ${want}`);
      }
      const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1];
      assert.equal(Number(pages), 1, `${pages} pages`);
      await page.close();
    });
  }
});

describe('the way from the experiment to the answer', () => {
  // Wide screens, a school's 4:3 projector, an iPad's browser held sideways
  // (its bars take some height) and upright, a phone, and the window's own
  // size, where the link lies below the window, reached by scrolling.
  const screens = [
    { width: 1920, height: 1080, beside: true },
    { width: 1280, height: 720, beside: true },
    { width: 1024, height: 768, beside: true },
    { width: 1024, height: 704, beside: true },
    { width: 768, height: 1024, beside: false },
    { width: 482, height: 375, beside: false },
    { width: 390, height: 844, beside: false },
  ];
  it("is a link beside the experiment's window, or below it on a screen taller than wide, whole, finger-sized and apart from the window", async () => {
    const { page } = await openPage(browser, url.replace('answer.html', ''), { width: 1280, height: 720 });
    for (const screen of screens) {
      await page.setViewport({ width: screen.width, height: screen.height });
      // The page fits the window to the new size on its own time: wait until
      // it stands whole in this viewport.
      await page.waitForFunction(
        () => {
          const r = document.getElementById('Form1').getBoundingClientRect();
          return (
            r.right <= innerWidth + 1 &&
            r.bottom <= innerHeight + 1 &&
            r.left >= -1 &&
            r.top >= -1 &&
            (Math.abs(r.width - innerWidth) < 2 ||
              Math.abs(r.height - innerHeight) < 2 ||
              document.getElementById('extras').getBoundingClientRect().left >= r.right - 1 ||
              document.getElementById('extras').getBoundingClientRect().top >= r.bottom - 1)
          );
        },
        { timeout: 10000 },
      );
      const link = await page.$eval('#answer-link', (a) => {
        const r = a.getBoundingClientRect();
        return {
          href: a.getAttribute('href'),
          shown: a.checkVisibility(),
          left: r.left,
          right: r.right,
          top: r.top + scrollY,
          bottom: r.bottom + scrollY,
          width: r.width,
          height: r.height,
          whole: a.scrollWidth <= a.clientWidth + 1 && a.scrollHeight <= a.clientHeight + 1,
        };
      });
      const form = await page.$eval('#Form1', (f) => {
        const r = f.getBoundingClientRect();
        return { left: r.left, right: r.right, bottom: r.bottom };
      });
      const page_ = await page.evaluate(() => document.documentElement.scrollHeight);
      const at = `${screen.width} × ${screen.height}: link ${JSON.stringify(link)}, window ${JSON.stringify(form)}`;
      assert.equal(link.shown, true, at);
      assert.equal(link.href, '#answer');
      assert.ok(link.width >= 44 && link.height >= 44 && link.whole, at);
      if (screen.beside)
        assert.ok(
          link.left >= form.right - 0.5 && link.right <= screen.width && link.top >= 0 && link.bottom <= screen.height,
          at,
        );
      else assert.ok(link.top >= form.bottom - 0.5 && link.right <= screen.width && link.bottom <= page_, at);
    }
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
    await page.select('.race-speed', '3'); // the fastest: whole runs
    await page.click('.race-button');
    await page.waitForFunction(() => Number(document.body.dataset.raceRuns) >= 1000, { timeout: 60000 });
    const label = await page.$eval('svg.histogram', (s) => s.getAttribute('aria-label'));
    const means = label.match(/\d+\.\d\d/g).map(Number);
    assert.ok(Math.abs(means[0] - 9.44) < 1 && Math.abs(means[1] - 6.14) < 1, label); // near the expected values
    await page.click('svg.map g.cell[data-x="8"][data-y="8"]');
    await page.waitForFunction(() => document.body.dataset.raceRuns === '0', { timeout: 10000 });
    await page.close();
  });

  it("moves both lanes' walkers at the experiment's pace, counts each finished run, and keeps the counts through a change of speed", async () => {
    const page = await browser.newPage();
    // The page's clock, which it hands to the engine, runs 300 times as fast:
    // a 180-s run is watched in well under a second.
    await page.evaluateOnNewDocument(() => {
      const real = performance.now.bind(performance);
      performance.now = () => real() * 300;
    });
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    const lanes = () =>
      page.$$eval('.race-lane', (ls) =>
        ls.map((l) => ({
          walkers: [...l.querySelectorAll('[data-walker]')].map((g) => g.getAttribute('transform')).join(' '),
          status: l.querySelector('.lane-status').textContent,
        })),
      );
    const runs = () => page.evaluate(() => Number(document.body.dataset.raceRuns));
    const lab = labTexts([join(here, '../../lab/numora-lab_ja.ts')]).NumoraLab;
    assert.equal(
      await page.$eval('.race-speed', (s) => s.selectedOptions[0].textContent),
      lab['as in the experiment (a step every 0.2 s)'],
    );
    const before = await lanes();
    assert.deepEqual(
      before.map((l) => l.walkers),
      ['translate(4 4) translate(6 4)', 'translate(4 4) translate(6 4)'],
    );
    assert.deepEqual(
      before.map((l) => l.status),
      ['経過 0.0 秒・会った回数 0 回', '経過 0.0 秒・会った回数 0 回'],
    );

    await page.click('.race-button');
    // The walkers of both lanes move, and their runs' clocks go on.
    await page.waitForFunction(
      () =>
        [...document.querySelectorAll('.race-lane')].every(
          (l) =>
            [...l.querySelectorAll('[data-walker]')].map((g) => g.getAttribute('transform')).join(' ') !==
              'translate(4 4) translate(6 4)' && !l.querySelector('.lane-status').textContent.startsWith('経過 0.0 秒'),
        ),
      { timeout: 20000 },
    );
    assert.match((await lanes())[0].status, /^経過 \d+\.\d 秒・会った回数 \d+ 回$/);
    // A whole run of both modes ends and is counted, in the histogram too.
    await page.waitForFunction(
      () => {
        const n = document.body.dataset.raceRuns;
        return (
          Number(n) >= 1 &&
          document
            .querySelector('svg.histogram')
            .getAttribute('aria-label')
            ?.includes(`それぞれ ${Number(n).toLocaleString('ja-JP')} 回の実験が終了`)
        );
      },
      { timeout: 30000 },
    );
    const watched = await runs();

    // Every count shown from here on, to see that a change of speed never
    // starts the counts over.
    await page.evaluate(() => {
      window.shownRuns = [];
      new MutationObserver(() => window.shownRuns.push(Number(document.body.dataset.raceRuns))).observe(document.body, {
        attributes: true,
        attributeFilter: ['data-race-runs'],
      });
    });
    // The fastest goes on from the runs counted.
    await page.select('.race-speed', '3');
    await page.waitForFunction((n) => Number(document.body.dataset.raceRuns) >= n + 400, { timeout: 60000 }, watched);
    // No run is watched there: the walkers stand on the starting points, and
    // each lane says how many runs have ended.
    await page.waitForFunction(() =>
      [...document.querySelectorAll('.lane-status')].every((s) =>
        /^それぞれ [\d,]+ 回の実験が終了$/.test(s.textContent),
      ),
    );
    const fast = await lanes();
    assert.deepEqual(
      fast.map((l) => l.walkers),
      ['translate(4 4) translate(6 4)', 'translate(4 4) translate(6 4)'],
    );
    assert.ok(
      fast.every((l) => Number(l.status.match(/[\d,]+/)[0].replaceAll(',', '')) >= watched),
      JSON.stringify(fast),
    );
    // And back to a watched pace, from there on.
    const fastest = await runs();
    await page.select('.race-speed', '1');
    await page.waitForFunction(() => document.querySelector('.lane-status').textContent.startsWith('経過'), {
      timeout: 20000,
    });
    await page.waitForFunction((n) => Number(document.body.dataset.raceRuns) > n, { timeout: 30000 }, fastest);
    const shown = await page.evaluate(() => window.shownRuns);
    assert.ok(
      shown.every((n, i) => n >= watched && (i === 0 || n >= shown[i - 1])),
      `counts shown: ${shown.slice(0, 20)}`,
    );
    // Paused, it stands still once the slice on its way (if any) has come.
    await page.click('.race-button');
    const look = async () => ({ runs: await runs(), lanes: await lanes() });
    let [was, now] = [await look(), null];
    for (let tries = 0; tries < 10; ++tries, was = now) {
      await sleep(500);
      now = await look();
      if (JSON.stringify(now) === JSON.stringify(was)) break;
    }
    assert.deepEqual(now, was, 'the paused race stands still');
    await page.close();
  });
});

describe("the class's results", () => {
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
  const dir = mkdtempSync(join(tmpdir(), 'numora-class-'));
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

  const rows = (page) =>
    page.$$eval('.class-table tbody tr', (trs) =>
      trs.map((tr) => [...tr.querySelectorAll('input')].map((i) => i.value)),
    );
  // The browser's save dialog, played by the test: 'write' writes the file
  // (its name and text in window.savedFiles), 'cancel' is the dialog
  // dismissed, 'none' a browser without one (the file goes to the downloads).
  async function savePicker(page, behaviour) {
    const install = (b) => {
      window.savedFiles = [];
      window.showSaveFilePicker =
        b === 'none'
          ? undefined
          : async ({ suggestedName }) => {
              if (b === 'cancel') throw new DOMException('The user aborted a request.', 'AbortError');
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
                        new Uint8Array(parts.flatMap((p) => [...p])),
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
    const { page, errors } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await open(page, excel, 'rows');
    assert.deepEqual(await rows(page), [
      ['7', '5'],
      ['9', '4'],
      ['', '6'],
    ]);
    assert.equal(await message(page), '');
    assert.match(await page.$eval('#class-mean', (p) => p.textContent), /8\.00.*5\.00/);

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
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await rows(page), [
      ['7', '5'],
      ['9', '4'],
      ['', '6'],
    ]);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('keeps every count typed from the keyboard alone, Tab moving from box to box', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await page.evaluate(() => {
      localStorage.clear();
    });
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    await page.click('#class-add');
    await page.click('#class-add');
    await page.focus('input[data-row="0"][data-lane="0"]');
    for (const count of ['12', '８', '3', '１０']) {
      await page.keyboard.type(count);
      await page.keyboard.press('Tab');
      // Past a row's second box Tab stops on its × first.
      if (count === '８') await page.keyboard.press('Tab');
    }
    assert.deepEqual(await rows(page), [
      ['12', '8'],
      ['3', '10'],
    ]);
    // Unsaved rows left in the browser's storage would make the next test's
    // first reload ask before leaving.
    await page.evaluate(() => {
      localStorage.clear();
    });
    await page.close();
  });

  it('reads typed full-width digits, refuses words, takes rows pasted from a spreadsheet, and asks before leaving unsaved rows', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await page.evaluate(() => {
      localStorage.clear();
    });
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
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
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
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
  // Starts from these rows, as saved (or not) in the browser. Leaving the
  // rows before is allowed without a question.
  const leaving = new WeakSet();
  async function startWith(page, rows, saved = rows) {
    if (!leaving.has(page)) {
      page.on('dialog', (d) => (d.type() === 'beforeunload' ? d.accept() : d.dismiss()));
      leaving.add(page);
    }
    await page.evaluate((k) => localStorage.setItem('numora-answer-class-results', k), JSON.stringify({ rows, saved }));
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    assert.deepEqual(await page.$$eval('.class-table tbody tr', (t) => t.length), rows.length);
  }
  function fileOf(name, content) {
    const path = join(dir, name);
    writeFileSync(path, content);
    return path;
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
  // table (tests/lab and tests/stats) and from classrooms: chosen by mouse, by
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
    const { page, errors } = await openPage(browser, url, { width: 1280, height: 720, hasTouch: true });
    await page.waitForSelector('#class-results[data-ready]');
    await startWith(page, []);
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
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    // Unsaved rows and a message on screen: all of it stays.
    await startWith(
      page,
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
    assert.deepEqual([Number(wide.both), Number(wide.one)], [limits.maxColumns - 2, limits.maxColumns - 1]);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog'));
    assert.deepEqual({ rows: await rows(page), message: await message(page), kept: await kept(page) }, before);
    await page.close();
  });

  it('asks before a file replaces unsaved counts, and only then; cancelled, the rows stay; saved, they are downloaded first', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    const downloads = mkdtempSync(join(tmpdir(), 'numora-downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const first = fileOf('first.csv', 'both,dog_only\n1,2\n');
    const second = fileOf('second.csv', 'both,dog_only\n3,4\n5,6\n');
    const question = [said("The class's results have changed since they were last saved. Save them?")];
    const buttons = ['Save', 'Discard', 'Cancel'].map((b) => ({ text: said(b), disabled: false }));

    // Saved rows, or unsaved ones without a count: replaced without a question.
    await startWith(page, [[7, 8]]);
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
      if (cancel === 'button') await page.click('dialog[open] .modal-buttons button:last-child');
      else await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog'));
      assert.deepEqual(await rows(page), typed, cancel);
      assert.equal(await kept(page), before, cancel);
    }

    // Unnamed columns: the chooser first, then the question.
    await upload(page, fileOf('plain.csv', '9,9\n'), 'chooser');
    await page.click('dialog[open] .modal-buttons button:first-child');
    await page.waitForSelector('dialog.save-question[open]');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog'));
    assert.deepEqual(await rows(page), typed);

    // Save, in a browser without a save dialog: the lab's file of the typed
    // rows downloaded, the teacher says it arrived, then the file's rows.
    await savePicker(page, 'none');
    await upload(page, first, 'question');
    await page.click('dialog[open] .modal-buttons button:first-child');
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
    await page.click('dialog[open] .modal-buttons button:nth-child(2)');
    await waitRows(page, [
      ['3', '4'],
      ['5', '6'],
    ]);
    assert.equal(JSON.parse(await kept(page)).saved.length, 2, 'opened rows are as saved');
    assert.deepEqual(readdirSync(downloads), [said('class-results.csv')]);
    await page.close();
  });

  // Pasting from a spreadsheet fills cells from the one being typed in, as the
  // lab does, and never touches the cells left of it.
  const pastes = [
    {
      name: 'one column into the second: the first column kept',
      at: [0, 1],
      text: '7\r\n9\r\n',
      rows: [
        [1, 7],
        [3, 9],
        [5, 6],
      ],
    },
    {
      name: 'one cell copied from Excel, with its line end',
      at: [2, 0],
      text: '8\r\n',
      rows: [
        [1, 2],
        [3, 4],
        [8, 6],
      ],
    },
    {
      name: 'an empty line empties its row, and the rows after it stay in line',
      at: [0, 0],
      text: '1\t1\n\t\n2\t2\n',
      rows: [
        [1, 1],
        [null, null],
        [2, 2],
      ],
    },
    {
      name: 'a column of counts runs past the last row',
      at: [1, 1],
      text: '4\n4\n4\n',
      rows: [
        [1, 2],
        [3, 4],
        [5, 4],
        [null, 4],
      ],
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
      says: '多い',
      line: '2',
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
      full: true,
    },
  ];
  it('pastes cells from the one being typed in, rightwards and down, as the lab does', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    for (const c of pastes) {
      await startWith(page, [
        [1, 2],
        [3, 4],
        [5, 6],
      ]);
      await page.$eval(
        `input[data-row="${c.at[0]}"][data-lane="${c.at[1]}"]`,
        (input, text) => {
          const data = new DataTransfer();
          data.setData('text/plain', text);
          input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        },
        c.text,
      );
      assert.deepEqual(await rows(page), shown(c.rows), c.name);
      const told = c.says
        ? said('Nothing was pasted. Line %1: %2', c.line, said(notACount, c.says))
        : c.full
          ? said('Nothing was pasted: the table holds at most %1 rows.', '1000')
          : '';
      assert.equal(await message(page), told, c.name);
    }
    await page.close();
  });
  const keptStore = async (page) => JSON.parse(await kept(page));
  const questionAsked = (page) =>
    page.waitForSelector('dialog.save-question[open]', { timeout: 10000 }).then(
      () => true,
      () => false,
    );
  const closeDialog = async (page) => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog'));
  };

  it('counts a save only when the file was written: a cancelled save dialog or an unconfirmed download leaves the rows unsaved', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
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
    for (const c of cases) {
      await startWith(page, [[4, 6]], []);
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
      assert.equal(await questionAsked(page), true, c.name);
      await closeDialog(page);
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
    const first = await openPage(browser, url, { width: 1280, height: 720 });
    await first.page.waitForSelector('#class-results[data-ready]');
    await startWith(first.page, [[1, 2]]);
    const second = await openPage(browser, url, { width: 1280, height: 720 });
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
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await startWith(page, [[7, 5]]);
    let asked = 0;
    page.on('dialog', (d) => {
      if (d.type() === 'beforeunload') asked += 1;
    });
    await page.click('input[data-row="0"][data-lane="0"]', { clickCount: 3 });
    await page.keyboard.type('8');
    await page.reload();
    await page.waitForSelector('#class-results[data-ready]');
    assert.equal(asked, 1, 'the reload asked first');
    assert.deepEqual(await rows(page), [['8', '5']]);
    assert.deepEqual((await keptStore(page)).rows, [[8, 5]]);
    await page.evaluate(() => {
      localStorage.clear();
    });
    await page.close();
  });

  it('starts a new class after the usual question, and undoes and redoes every edit from the keyboard and the buttons', async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await startWith(
      page,
      [
        [1, 2],
        [3, 4],
      ],
      [],
    );
    await page.click('#class-new');
    assert.equal(await questionAsked(page), true);
    await page.click('dialog[open] .modal-buttons button:nth-child(2)'); // Discard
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
    await page.evaluate(() => {
      localStorage.clear();
    });
    await page.close();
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
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await startWith(page, []);
    const damagedText = () => page.evaluate(() => localStorage.getItem('numora-answer-class-results-damaged'));
    for (const d of damagedStores) {
      await page.evaluate((t) => {
        localStorage.clear();
        localStorage.setItem('numora-answer-class-results', t);
      }, d.text);
      await page.reload();
      await page.waitForSelector('#class-results[data-ready]');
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
      await page.reload();
      await page.waitForSelector('#class-results[data-ready]');
      assert.equal(await damagedText(), d.text, d.name);
      assert.equal(await page.$eval('#class-damage', (e) => e.hidden), false, d.name);
      await page.click('#class-damage-close');
      assert.equal(await damagedText(), null, d.name);
      assert.equal(await page.$eval('#class-damage', (e) => e.hidden), true, d.name);
    }
    await page.evaluate(() => {
      localStorage.clear();
    });
    await page.close();
  });

  it("clears an older file's refusal when the column chooser is cancelled, and says a full storage in a teacher's words", async () => {
    const { page } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
    await startWith(page, [[1, 2]]);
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
    const { page, errors } = await openPage(browser, url, { width: 1280, height: 720 });
    await page.waitForSelector('#class-results[data-ready]');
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

    await startWith(page, []);
    await paste('.class-table', '3\t4\n5\t6\n');
    await waitRows(page, [
      ['3', '4'],
      ['5', '6'],
    ]);

    await startWith(page, [[1, 2]]);
    await paste(first, '班\t２人\t１人\n1\t9\t6\n2\t10\t7\n');
    await waitRows(page, [
      ['9', '6'],
      ['10', '7'],
    ]);
    assert.equal(await dialogNow(page), null);

    await startWith(page, [[1, 2]]);
    await paste(first, '1\t9\t6\n2\t10\t7\n');
    await page.waitForSelector('dialog.column-chooser[open]', { timeout: 10000 });
    const d = await dialogNow(page);
    assert.deepEqual(d.texts, [said('Choose the columns of the counts'), said(chooserIntro.wide)]);
    assert.deepEqual([d.both, d.one, d.header], ['1', '2', false]);
    await page.click('dialog[open] .modal-buttons button:first-child');
    await waitRows(page, [
      ['9', '6'],
      ['10', '7'],
    ]);
    assert.equal(await message(page), '');
    assert.deepEqual(errors, []);
    await page.close();
  });
});
