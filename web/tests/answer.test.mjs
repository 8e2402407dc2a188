// The answer page in headless Chromium: the figures through the charts'
// accessible names, a dragged walker and a click on the map against the
// native engine, the layout at five screen sizes, the handout as PDF, the
// ways between the two pages, and the race.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, it } from 'node:test';

import { labTexts } from '../scripts/lab-texts.mjs';
import { look, openPage, resize, screens, servedToChromium, sleep } from './browser.mjs';
import { assertAnswerShows, buildDir, mapCellOnScreen, nativeAnswer, scratchDir } from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));

const site = servedToChromium('answer.html');

// The bars' description, as a reader of the screen hears it.
const barsLabel = (page) => page.$eval('svg.bars desc', (d) => d.textContent);
const clickMapCell = async (page, x, y) => {
  await page.$eval('svg.map', (s) => s.scrollIntoView({ block: 'center' }));
  await page.mouse.click(...(await page.evaluate(mapCellOnScreen, x, y)));
};
const sentence = (page) => page.$eval('#sentence', (p) => p.textContent);

// Waits until the page shows the figures of momo and dog, and returns the bars' name.
async function figuresFor(page, momo, dog) {
  await page.waitForFunction((want) => document.body.dataset.figures === want, { timeout: 20000 }, `${momo} ${dog}`);
  return barsLabel(page);
}

describe('the answer page', () => {
  it("shows 9.44 and 6.14 for the defaults, in the lab's Japanese", async () => {
    const { page, errors } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    const label = await barsLabel(page);
    assert.match(label, /「２人が動くとき」9\.44/);
    assert.match(label, /「１人が動くとき」6\.14/);
    assert.match(await page.$eval('p.ratio', (p) => p.textContent), /1\.54/);
    const said = await sentence(page);
    assert.match(said, /19\.5 秒/);
    assert.doesNotMatch(said, /[A-Za-z]/, 'the sentence is all Japanese');
    assert.deepEqual(errors, []);
    await page.close();
  });

  // The page and its workers (the figures', the map's, the share's and the
  // race's) run one engine, fetched once: the build this browser runs.
  it('fetches one build of the engine once, for the page and all its workers', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    const fetched = [];
    page.on('request', (r) => {
      if (r.url().endsWith('.wasm')) fetched.push(r.url().split('/').pop());
    });
    page.setDefaultNavigationTimeout(120000);
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready]', { timeout: 60000 });
    await page.select('.race-speed', '3');
    await page.click('.race-button');
    await page.waitForFunction(() => Number(document.body.dataset.raceRuns) > 0, { timeout: 60000 });
    assert.equal(fetched.length, 1, fetched.join(', '));
    assert.match(fetched[0], /^answer-simd-/, 'Chromium runs the SIMD build');
    await context.close();
  });

  // At a school projector's 1024 × 768 (and the others), no line breaks
  // between a number and its counter or inside a quoted mode's name, and the
  // per-step and per-run figures joined by their multiplication.
  it('keeps each number with its counter and each quoted mode name on one line', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1024, height: 768 });
    await figuresFor(page, [4, 4], [6, 4]);
    await page.waitForFunction(() => /%/.test(document.getElementById('paired-share').textContent), { timeout: 20000 });
    for (const [width, height] of [
      [1024, 768],
      [1280, 720],
      [390, 844],
    ]) {
      await page.setViewport({ width, height });
      await sleep(200);
      const kept = await page.$$eval('.answer-panel .kept', (ks) =>
        ks.map((k) => ({
          text: k.textContent,
          lines: new Set([...k.getClientRects()].map((r) => Math.round(r.top))).size,
        })),
      );
      const texts = kept.map((k) => k.text);
      for (const want of ['1 回', '「１人が動くとき」', '1,800 歩', '19.5 秒', '150.8 歩'])
        assert.ok(texts.includes(want), `${want} is not kept whole among ${texts}`);
      const broken = kept.filter((k) => k.lines !== 1);
      assert.deepEqual(broken, [], `at ${width} × ${height}`);
    }
    const link = await page.$eval('#per-step-link', (p) => p.textContent);
    assert.ok(link.includes('5.14 × 1,800 ÷ 1000 ≈ 9.3 回') && link.includes('6.63 × 900 ÷ 1000 ≈ 6.0 回'), link);
    const rules = await page.$$eval('#rules li', (ls) => ls.map((l) => l.textContent));
    assert.equal(rules.length, 4);
    assert.ok(rules.some((r) => r.includes('0.2 秒')) && rules.some((r) => r.includes('犬が先に')), `${rules}`);
    await page.close();
  });

  it("follows a click on the map and a dragged walker with the native engine's figures", async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await page.waitForFunction(() => document.body.dataset.map === '4,4', { timeout: 20000 });
    await clickMapCell(page, 9, 2);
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
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await figuresFor(page, [4, 4], [6, 4]);
    const name = async (sel) =>
      (await page.accessibility.snapshot({ root: await page.$(sel), interestingOnly: false }))?.name;
    const names = [];
    for (const sel of ['#momo-x', '#momo-y', '#dog-x', '#dog-y']) names.push(await name(sel));
    assert.equal(new Set(names).size, 4, `each box its own name: ${names.join(',')}`);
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
    // The map is one stop in the Tab order, named by its heading; its arrow keys move the dog.
    assert.equal(await name('.map-chart'), '地図');
    await page.focus('.map-chart');
    for (const key of ['ArrowRight', 'ArrowUp', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowRight'])
      await page.keyboard.press(key);
    assertAnswerShows(await figuresFor(page, [4, 4], [8, 2]), [4, 4], [8, 2]);
    await page.close();
  });

  it('moves a walker by its boxes and refuses what is not a point from 0 to 10', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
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
    const page = await site.browser.newPage();
    // Counts the requests for a map the page hands its workers.
    await page.evaluateOnNewDocument(() => {
      window.mapRequests = 0;
      // Kept to be called with the worker as its this, as the page calls it.
      // eslint-disable-next-line @typescript-eslint/unbound-method
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (message, ...rest) {
        if (message?.request?.kind === 'map') window.mapRequests += 1;
        post.call(this, message, ...rest);
      };
    });
    await page.goto(site.url);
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

  // Projectors, a tablet held sideways and upright, and a phone held upright:
  // one page resized to each in turn, as a tablet turned round or a window
  // dragged wider, scrolled back to its top for each.
  describe('on every screen', () => {
    let page;
    before(async () => {
      ({ page } = await openPage(site.browser, site.url, { width: 1280, height: 720 }));
    });
    after(() => page.close());
    const showAt = async (width, height) => {
      await resize(page, { width, height });
      await page.evaluate(() => scrollTo(0, 0));
    };

    // Every screen but the experiment's own size.
    for (const [width, height] of screens.slice(1)) {
      it(`lays out at ${width} × ${height} with nothing cut or overlapping, and text large enough`, async () => {
        await showAt(width, height);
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
            return {
              left: r.left,
              right: r.right,
              top: r.top,
              bottom: r.bottom,
              cut: s.scrollWidth > s.clientWidth + 1,
            };
          }),
        );
        const wide = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
        assert.equal(wide, false, 'no sideways scrolling');
        // The starting points' boxes and walkers a finger large.
        const tiny = await page.evaluate(() =>
          [...document.querySelectorAll('.entry input, svg.board .walker')]
            .map((e) => [e.id || e.dataset.walker, e.getBoundingClientRect()])
            .filter(([, r]) => r.width < 43.5 || r.height < 43.5)
            .map(([n, r]) => `${n} ${r.width.toFixed(1)} × ${r.height.toFixed(1)}`),
        );
        assert.deepEqual(tiny, [], 'targets under 44 px');
        for (const b of boxes) assert.equal(b.cut, false, 'no panel cut');
        for (let i = 0; i < boxes.length; ++i) {
          for (let j = i + 1; j < boxes.length; ++j) {
            const a = boxes[i],
              b = boxes[j];
            const overlap =
              a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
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
      });
    }

    it("breaks headings, names and labels between words, never inside one, on every screen and at the experiment's size", async () => {
      await figuresFor(page, [4, 4], [6, 4]);
      for (const [width, height] of screens) {
        await showAt(width, height);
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
    });
  });

  // The defaults and a corner: on screen and on one A4 page, the starting
  // points as numbers, both times in seconds, the conclusion and why. One
  // page for both, typed from the defaults' figures to each pair.
  describe('the conclusion', () => {
    let page;
    before(async () => {
      ({ page } = await openPage(site.browser, site.url, { width: 1280, height: 720 }));
    });
    after(() => page.close());
    for (const { name, momo, dog } of [
      { name: 'the defaults', momo: [4, 4], dog: [6, 4] },
      { name: 'a corner', momo: [0, 0], dog: [10, 10] },
    ]) {
      it(`says the conclusion with both times and why, on screen and on one A4 handout, for ${name}`, async () => {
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

        const pdf = join(scratchDir('handout'), 'handout.pdf');
        writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
        const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, '');
        const reasons = await page.$$eval('#why li', (ls) => ls.map((l) => l.textContent));
        for (const want of [points, ...seconds, said, ...reasons]) {
          assert.ok(text.includes(want.replace(/\s+/g, '')), `the handout lacks ${want}`);
        }
        const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1];
        assert.equal(Number(pages), 1, `${pages} pages`);
      });
    }
  });
});

// The projector view, from its button and from the address: what closes the
// lesson inside one screen, in text a fortieth of the screen's height, for
// the defaults and for a corner, whose conclusion is longer.
describe("the answer page's projector view", () => {
  const closing = ['#sentence', 'svg.bars', '#why', '#class-runs svg'];
  // Text a fortieth of the height, on a wide projector and a squarer one.
  const leastFor = (width, height) => height / 40;
  const check = async (page, width, height, what) => {
    await page.waitForFunction(() => document.querySelector('#class-runs svg text') !== null, { timeout: 20000 });
    const found = await page.evaluate((sels) => {
      const boxes = sels.map((sel) => {
        const e = document.querySelector(sel);
        const r = e?.getBoundingClientRect();
        return { sel, r: r && { left: r.left, top: r.top, right: r.right, bottom: r.bottom } };
      });
      const small = [];
      for (const e of document.querySelectorAll('#answer *')) {
        const own = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
        const r = e.getBoundingClientRect();
        if (!own || r.width === 0 || !e.checkVisibility() || r.bottom <= 0 || r.top >= innerHeight) continue;
        let px = parseFloat(getComputedStyle(e).fontSize);
        if (e instanceof SVGElement) {
          const m = e.getScreenCTM();
          px *= Math.hypot(m.a, m.b);
        }
        small.push([e.textContent.trim().slice(0, 20), px]);
      }
      return { boxes, small, scroll: [scrollX, scrollY], wide: document.documentElement.scrollWidth > innerWidth };
    }, closing);
    assert.deepEqual(found.scroll, [0, 0], what);
    assert.equal(found.wide, false, `${what}: no sideways scrolling`);
    for (const { sel, r } of found.boxes) {
      assert.ok(r, `${what}: ${sel} shown`);
      const inside = r.left >= -0.5 && r.top >= -0.5 && r.right <= width + 0.5 && r.bottom <= height + 0.5;
      assert.ok(inside && r.bottom > r.top, `${what}: ${sel} ${JSON.stringify(r)} inside the screen`);
    }
    // Read from the back of the room, the conclusion and why break between
    // phrases, never inside a word (１人, あります).
    assert.deepEqual(await look.brokenWords(page, '#sentence, #why'), [], `${what}: words broken`);
    const least = leastFor(width, height);
    const under = found.small.filter(([, px]) => px < 0.99 * least).map(([t, px]) => `${t}: ${px.toFixed(1)} px`);
    assert.deepEqual(under, [], `${what}: texts under ${least} px`);
  };

  it('puts the page on the whole screen in the projector view, and back', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    const state = () =>
      page.$eval('#answer-fullscreen', (b) => ({
        on: document.fullscreenElement === document.documentElement,
        projector: document.documentElement.classList.contains('projector'),
        text: b.textContent,
      }));
    const clickAndChange = async () => {
      const changed = page.evaluate(
        () => new Promise((done) => document.addEventListener('fullscreenchange', () => done(), { once: true })),
      );
      await page.click('#answer-fullscreen');
      await changed;
    };
    assert.deepEqual(await state(), { on: false, projector: false, text: '全画面' });
    await clickAndChange();
    assert.deepEqual(await state(), { on: true, projector: true, text: '全画面を終える' });
    await clickAndChange();
    // Out of full screen the view stays as it was chosen, the projector's.
    assert.deepEqual(await state(), { on: false, projector: true, text: '全画面' });
    await page.close();
  });

  for (const [width, height] of [
    [1280, 720],
    [1920, 1080],
    [1024, 768],
  ]) {
    it(`fits the conclusion, both figures, why and the distribution on one ${width} × ${height} screen`, async () => {
      const { page, errors } = await openPage(site.browser, site.url, { width, height });
      await page.click('#projector-button');
      assert.equal(await page.$eval('#projector-button', (b) => b.getAttribute('aria-pressed')), 'true');
      await check(page, width, height, `${width} × ${height}, the defaults`);
      // A corner: set by the address of the view, with the class's means under it.
      await page.click('#projector-button');
      for (const [box, v] of [
        ['#momo-x', 0],
        ['#momo-y', 0],
        ['#dog-x', 10],
        ['#dog-y', 10],
      ]) {
        await page.click(box, { clickCount: 3 });
        await page.keyboard.press('Backspace');
        await page.keyboard.type(String(v));
        await page.keyboard.press('Tab');
      }
      await figuresFor(page, [0, 0], [10, 10]);
      await page.click('#projector-button');
      await page.evaluate(() => scrollTo(0, 0));
      await check(page, width, height, `${width} × ${height}, a corner`);
      assert.deepEqual(errors, []);
      await page.close();
      const { page: opened } = await openPage(site.browser, `${site.url}?view=projector`, { width, height });
      await check(opened, width, height, `${width} × ${height}, ?view=projector`);
      await opened.close();
    });
  }
});

// The native engine's answers to the reference tool's calls, one a line.
const native = (calls) =>
  execFileSync(join(buildDir, 'web/answer_module/numora-answer-reference'), {
    input: calls.join('\n') + '\n',
    encoding: 'utf8',
  })
    .trim()
    .split('\n')
    .map((l) => JSON.parse(l));
const hexOf = (text) => (text === '' ? '-' : Buffer.from(text, 'utf8').toString('hex'));

describe("the answer page's charts", () => {
  // The class's rows the page starts with, kept in its store.
  const rows = [
    [12, 9],
    [7, null],
    [10, 4],
  ];
  const counts = (lane) => rows.map((r) => r[lane]).filter((c) => c !== null);
  let page;
  before(async () => {
    ({ page } = await openPage(site.browser, site.url, { width: 1280, height: 720 }));
    await page.evaluate(
      (k) => localStorage.setItem('numora-answer-class-results', k),
      JSON.stringify({ rows, saved: rows }),
    );
    await page.reload();
    await page.waitForSelector('html[data-ready] #class-results[data-ready]');
  });
  after(async () => {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

  // The charts' words as the page gives them to the engine: each English
  // source through the page's translations.
  const lab = labTexts(
    ['lab/numora-lab_ja.ts', 'charts/numora-charts_ja.ts', 'web/numora-web_ja.ts'].map((f) => join(here, '../..', f)),
  );
  const translated = { ...lab.NumoraCharts, ...lab.NumoraLab, ...lab.NumoraWeb };
  const [sources] = native(['chartsources']);
  const words = sources.map((w) => translated[w] ?? w);

  // Each chart on the page and the native engine's SVG for the same figures,
  // size and words, both read back through the page's own parser.
  async function pageAndNative(runs = [[], []]) {
    const sizes = await page.$$eval('svg.bars, svg.map, svg.histogram, svg.class-runs', (ss) =>
      ss.map((s) =>
        [
          s.getAttribute('width'),
          s.getAttribute('height'),
          parseFloat(getComputedStyle(s.parentElement).fontSize),
        ].join(' '),
      ),
    );
    const f = nativeAnswer([4, 4], [6, 4]);
    const expected = [f.both.meetingsPerRun, f.one.meetingsPerRun];
    // The race's histogram carries no class dots: the class has its own chart.
    const histogram = { runsBoth: runs[0], runsOne: runs[1], expected, classBoth: [], classOne: [] };
    const [{ exact }] = native(['share 4 4 6 4']);
    const classRuns = {
      theoryBoth: exact.both,
      theoryOne: exact.one,
      expected,
      theoryShare: exact.oneAsOftenOrMore,
      theoryExact: true,
      rows,
    };
    const svgs = native([
      `chartwords ${hexOf(words.join('\n'))}`,
      `bars ${expected.join(' ')} ${sizes[0]}`,
      `chartmap 4 4 6 4 ${sizes[1]}`,
      `histogram ${hexOf(JSON.stringify(histogram))} ${sizes[2]}`,
      `chartclass ${hexOf(JSON.stringify(classRuns))} ${sizes[3]}`,
    ]).slice(1);
    return page.evaluate((svgs) => {
      const read = (text) => {
        const box = document.createElement('div');
        box.innerHTML = text;
        return box.firstElementChild.outerHTML;
      };
      const shown = ['bars', 'map', 'histogram', 'class-runs'].map((name) => {
        const copy = document.querySelector(`svg.${name}`).cloneNode(true);
        copy.removeAttribute('class');
        return copy.outerHTML;
      });
      return { shown, native: svgs.map(read) };
    }, svgs);
  }
  const texts = (name, role) =>
    page.$$eval(`svg.${name} text[data-role="${role}"]`, (ts) => ts.map((t) => t.textContent));

  it("draws the bars, the map and the histogram as the engine describes them, at each screen's size", async () => {
    for (const [width, height] of [
      [1280, 720],
      [390, 844],
    ]) {
      await page.setViewport({ width, height });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const { shown, native: wanted } = await pageAndNative();
      ['bars', 'map', 'histogram', 'class-runs'].forEach((name, i) =>
        assert.equal(shown[i], wanted[i], `${name} at ${width} × ${height}`),
      );
      // The class's n and mean of each mode in its chart against the theory, the colour bar through 1 on the map.
      const mean = (c) => (c.reduce((a, b) => a + b, 0) / c.length).toFixed(2);
      // A title wrapped over two lines read as one.
      const marks = (await texts('class-runs', 'mark')).join('').replace(/\s+/g, '');
      for (const lane of [0, 1])
        assert.ok(marks.includes(`クラスの${counts(lane).length}回、平均${mean(counts(lane))}回`), marks);
      assert.ok((await texts('map', 'tick')).includes(translated['1 (equal)']), 'the colour bar holds 1');
    }
  });

  it("prints the one-page handout within 15 mm margins, in Japanese, with the class's n, and not the map or the race", async () => {
    await page.setViewport({ width: 1280, height: 720 });
    await page.select('.race-speed', '3');
    await page.click('.race-button');
    await page.waitForFunction(() => Number(document.body.dataset.raceRuns) >= 2000, { timeout: 120000 });
    await page.click('.race-button');
    await sleep(300); // the slice on its way, if any, and its frame
    const legend = await texts('map', 'text');
    const pdf = join(scratchDir('print'), 'answer.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4' }));
    const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1];
    assert.equal(Number(pages), 1, `${pages} pages`);
    const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
    // Japanese throughout, the question with room for the answer, the class's n.
    assert.doesNotMatch(text, /[A-Za-z]{2,}/);
    for (const want of [
      'どちらの味方をしますか。その理由は',
      `クラスの ${counts(0).length} 回`,
      `クラスの ${counts(1).length} 回`,
      'クラスの 2 組のうち',
    ])
      assert.ok(text.replace(/\s+/g, '').includes(want.replace(/\s+/g, '')), `the handout lacks ${want}: ${text}`);
    // The map and the race stay on screen.
    const flat = text.replace(/\s+/g, '');
    const letterLegend =
      translated['letter: fewer steps to meet — %1 both move, %2 only the dog moves, = equal; %3 Momotaro'];
    const letters = legend.filter((l) => l.startsWith(letterLegend.slice(0, 4)));
    assert.ok(letters.length > 0, `${legend}`);
    for (const l of letters) assert.ok(!flat.includes(l.replace(/\s+/g, '')), `the map's ${l} on paper`);
    assert.ok(!text.includes(translated['%1 simulated runs of each mode'].split('%1')[0]), 'the race on paper');
    // Every word within the margins: 15 mm of 25.4 mm to 72 points. (A
    // word's box reaches as high and low as its font's tallest glyphs: its
    // middle line is taken across the page; and a little wider than the
    // text's advance, which ends at the margin: 2 points, 0.7 mm.)
    const margin = (15 / 25.4) * 72;
    const boxes = [
      ...execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8' }).matchAll(
        /xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)/g,
      ),
    ].map((m) => /** @type {[number, number, number, number, string]} */ ([...m.slice(1, 5).map(Number), m[5]]));
    assert.ok(boxes.length > 100, `${boxes.length} words`);
    const outside = boxes.filter(
      ([x0, y0, x1, y1]) =>
        x0 < margin - 2 || x1 > 595 - margin + 2 || (y0 + y1) / 2 < margin || (y0 + y1) / 2 > 842 - margin,
    );
    assert.deepEqual(outside, []);
  });

  it("heads the handout with the class's name and its own day, as the class's results name them", async () => {
    const printed = async () => {
      const pdf = join(scratchDir('print-class'), 'answer.pdf');
      writeFileSync(pdf, await page.pdf({ format: 'A4' }));
      return execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    };
    const now = new Date();
    const todayShown = `${now.getMonth() + 1}月${now.getDate()}日`;
    const set = (sel, value) =>
      page.$eval(
        sel,
        (e, v) => {
          e.value = v;
          e.dispatchEvent(new Event('change', { bubbles: true }));
        },
        value,
      );
    for (const [name, day, nameShown, dayShown] of [
      ['2年3組', '2027-01-14', 'クラス 2年3組', '1月14日'],
      ['', '', 'クラス ＿＿＿＿', todayShown],
    ]) {
      await set('#class-name', name);
      await set('#class-day', day);
      const text = await printed();
      for (const want of [nameShown, dayShown]) assert.ok(text.includes(want), `the handout lacks ${want}: ${text}`);
      assert.doesNotMatch(text, /[A-Za-z]{2,}/);
    }
  });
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
    const { page } = await openPage(site.browser, site.root, { width: 1280, height: 720 });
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
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    assert.equal(await page.$eval('#experiment-link', (a) => a.textContent), '実験に戻る');
    await Promise.all([page.waitForNavigation(), page.click('#experiment-link')]);
    await page.waitForSelector('html[data-ready] #Form1');
    assert.equal(await page.title(), '【ヌモラ実験】　待つのと探すの、どちらが早く会える？');
    await page.close();
  });
});

describe('the race', () => {
  it('counts runs of both modes while it runs, and starts over for new points', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await page.select('.race-speed', '3'); // the fastest: whole runs
    await page.click('.race-button');
    await page.waitForFunction(() => Number(document.body.dataset.raceRuns) >= 1000, { timeout: 60000 });
    // The histogram holds every run counted, of both modes.
    // (Read in one go: both change together in one frame while the race runs.)
    const [runs, said] = await page.evaluate(() => [
      document.body.dataset.raceRuns,
      document.querySelector('svg.histogram desc').textContent,
    ]);
    assert.ok(said.includes(`２人が動くとき ${runs} 回、１人が動くとき ${runs} 回`), said);
    await clickMapCell(page, 8, 8);
    await page.waitForFunction(() => document.body.dataset.raceRuns === '0', { timeout: 10000 });
    await page.close();
  });

  it("moves both lanes' walkers at the experiment's pace, counts each finished run, and keeps the counts through a change of speed", async () => {
    const page = await site.browser.newPage();
    // The page's clock, which it hands to the engine, runs 300 times as fast:
    // a 180-s run is watched in well under a second.
    await page.evaluateOnNewDocument(() => {
      const real = performance.now.bind(performance);
      performance.now = () => real() * 300;
    });
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(site.url);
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
          Number(n) >= 1 && document.querySelector('svg.histogram desc')?.textContent.includes(`２人が動くとき ${n} 回`)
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
