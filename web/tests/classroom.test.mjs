// The experiment's page in a lesson, in headless Chromium: the answer kept
// from the students until the teacher shows it, a run paused while its page
// is hidden, and the room the form and its additions take on the students'
// screens.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { enter, openPage, screens, servedToChromium, sleep } from './browser.mjs';

const site = servedToChromium();

const shown = (page, sel) => page.$eval(sel, (e) => e.checkVisibility());
const text = (page, sel) => page.$eval(sel, (e) => e.textContent);

describe("the teacher's setting of when the answer is seen", () => {
  it('hides 「答え合わせ」 on a student page until the teacher shows it, and shows it at once', async () => {
    const { page, errors } = await openPage(site.browser, `${site.url}?answer=hidden`, { width: 1280, height: 720 });
    assert.equal(await shown(page, '#answer-link'), false);
    assert.equal(await text(page, '#answer-later'), '「答え合わせ」は、先生が出すまで表示されません。');
    // The address of the answer's screen typed in by hand shows the experiment.
    await page.evaluate(() => (location.hash = '#answer'));
    await sleep(300);
    assert.equal(await shown(page, '#stage'), true);
    assert.equal(await page.evaluate(() => document.getElementById('answer')?.checkVisibility() ?? false), false);
    assert.equal(await page.evaluate(() => location.hash), '', 'the hash dropped, so that nothing opens by itself');
    // The teacher shows it (as a class server does): the way is there at once.
    await page.evaluate(() => window.numora.answerGate.decide(true));
    assert.equal(await shown(page, '#answer-link'), true);
    assert.equal(await shown(page, '#answer-later'), false);
    assert.equal(await shown(page, '#stage'), true, 'the experiment stays until the student asks');
    await page.click('#answer-link');
    await page.waitForFunction(() => document.getElementById('experiment-link')?.checkVisibility());
    // Hidden again: the answer's screen goes, the experiment comes back.
    await page.evaluate(() => window.numora.answerGate.decide(false));
    await page.waitForFunction(() => document.getElementById('stage').checkVisibility());
    assert.equal(await shown(page, '#answer-link'), false);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('says the time of day the answer appears at', async () => {
    const soon = new Date(Date.now() + 2 * 3600 * 1000);
    const time = `${soon.getHours()}:${String(soon.getMinutes()).padStart(2, '0')}`;
    const { page } = await openPage(site.browser, `${site.url}?answer=${time}`, { width: 390, height: 844 });
    // Two hours ahead lies past midnight for a test run late in the evening:
    // then the time has passed today and the way is there.
    if (soon.getDate() === new Date().getDate()) {
      assert.equal(await shown(page, '#answer-link'), false);
      assert.equal(await text(page, '#answer-later'), `「答え合わせ」は ${time} に表示されます。`);
    } else assert.equal(await shown(page, '#answer-link'), true);
    await page.close();
  });
});

// document.visibilityState as a hidden tab has it, with its event.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
const seconds = (page) => page.evaluate(() => parseInt(document.getElementById('Form1-Label4').textContent.trim(), 10));
const ticks = (page) =>
  page.evaluate(() => window.numora.timers.Timer1.stats.ticks + window.numora.timers.Timer2.stats.ticks);

describe('a run while its page is hidden', () => {
  it('pauses, counts no time hidden, and says so when the page is seen again', async () => {
    const { page, errors } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await enter(page, 'Command2', ['4', '4', '6', '4']);
    await page.click('#Form1-Command5');
    await page.waitForFunction(() => / [1-9] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
    await setHidden(page, true);
    const [before, ticksBefore] = [await seconds(page), await ticks(page)];
    // A browser slows a hidden tab's timers; here they would go on at full
    // speed, so any tick is one the pause let through.
    await sleep(2500);
    assert.equal(await ticks(page), ticksBefore, 'no tick while hidden');
    assert.equal(await seconds(page), before);
    const seen = Date.now();
    await setHidden(page, false);
    await page.waitForFunction(
      (n) => {
        const t = window.numora.timers;
        return t.Timer1.stats.ticks + t.Timer2.stats.ticks > n;
      },
      {},
      ticksBefore,
    );
    const after = await seconds(page);
    const since = (Date.now() - seen) / 1000;
    assert.ok(after - before <= since + 1, `${before} s hidden, ${after} s ${since} s after it was seen again`);
    const news = await text(page, '#run-news');
    const paused = Number(news.match(/^画面が隠れていた (\d+)\u00a0秒の間、実験は止まっていました。$/)?.[1]);
    assert.ok(paused >= 2, news);
    assert.equal(await text(page, '#running-mode'), '実験中：２人が動くとき初期位置：桃太郎 (4, 4)、犬 (6, 4)');
    // The next run's entry clears the news.
    await page.click('#Form1-Command4');
    await enter(page, 'Command3', ['4', '4', '6', '4']);
    assert.equal(await text(page, '#run-news'), '');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

// The lines the browser breaks the text of selector into, as strings.
const lines = (page, sel) =>
  page.$eval(sel, (e) => {
    const out = [];
    let last = null;
    const walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode())
      for (let i = 0; i < n.data.length; ++i) {
        const r = document.createRange();
        r.setStart(n, i);
        r.setEnd(n, i + 1);
        const box = [...r.getClientRects()].find((b) => b.width > 0);
        const bottom = box ? Math.round(box.bottom) : last;
        if (bottom !== last) out.push('');
        out[out.length - 1] += n.data[i];
        last = bottom;
      }
    return out.map((l) => l.trim());
  });

describe('the news of a paused run, in the bar beside the form', () => {
  for (const [w, h] of [
    [1280, 720],
    [1024, 768],
  ]) {
    it(`breaks between phrases at ${w} × ${h}: no line of a character or two, the seconds with 秒`, async () => {
      const { page } = await openPage(site.browser, site.url, { width: w, height: h });
      await enter(page, 'Command2', ['4', '4', '6', '4']);
      await page.click('#Form1-Command5');
      await page.waitForFunction(() => / [1-9] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
      await setHidden(page, true);
      await sleep(1200);
      await setHidden(page, false);
      await page.waitForFunction(() => document.getElementById('run-news').textContent !== '');
      const news = await lines(page, '#run-news');
      assert.ok(
        news.every((l) => l.length >= 3),
        `${w} × ${h}: ${news.join(' | ')}`,
      );
      assert.ok(
        news.some((l) => /[0-9]+\s秒/.test(l)),
        `${w} × ${h}: the seconds apart from 秒 in ${news.join(' | ')}`,
      );
      await page.click('#Form1-Command4');
      await page.close();
    });
  }
});

describe('a run in a background tab of Chromium', () => {
  it('stands still while another tab is in front, and goes on when it is back', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await enter(page, 'Command3', ['4', '4', '6', '4']);
    await page.click('#Form1-Command5');
    await page.waitForFunction(() => / [1-9] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
    const other = await site.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    const [before, ticksBefore] = [await seconds(page), await ticks(page)];
    await sleep(2500);
    assert.equal(await ticks(page), ticksBefore, 'no tick in the background');
    const back = Date.now();
    await page.bringToFront();
    await page.waitForFunction(() => document.getElementById('run-news').textContent !== '');
    await page.waitForFunction(
      (n) => {
        const t = window.numora.timers;
        return t.Timer1.stats.ticks + t.Timer2.stats.ticks > n;
      },
      {},
      ticksBefore,
    );
    const after = await seconds(page);
    const since = (Date.now() - back) / 1000;
    assert.ok(after - before <= since + 1, `${before} s in the background, ${after} s ${since} s after it was back`);
    await other.close();
    await page.close();
  });
});

describe("the students' screens", () => {
  for (const [w, h] of screens) {
    it(`keeps the form as large with the record open, the record beside or below it, at ${w} × ${h}`, async () => {
      const { page } = await openPage(site.browser, site.url, { width: w, height: h });
      const at = (what) => `${w} × ${h}: ${what}`;
      const box = (sel) =>
        page.$eval(sel, (e) => {
          const r = e.getBoundingClientRect();
          return { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY };
        });
      const closeAll = () =>
        page.evaluate(() => {
          for (const b of document.querySelectorAll('#extras-bar [aria-expanded=true]')) b.click();
        });
      // A phone held upright suggests turning it, where that shows the form larger.
      assert.equal(await shown(page, '#turn-hint'), w === 390, at('the hint to turn the device'));
      await closeAll();
      const alone = await box('#Form1');
      await page.click('#records-button');
      await page.waitForFunction(() => document.getElementById('records').checkVisibility());
      const [form, records] = [await box('#Form1'), await box('#records')];
      assert.ok(
        Math.abs(form.right - form.left - (alone.right - alone.left)) < 0.5,
        at(`the form shrank: ${form.right - form.left} from ${alone.right - alone.left}`),
      );
      const apart = records.left >= form.right - 0.5 || records.top >= form.bottom - 0.5;
      assert.ok(apart, at(`the record ${JSON.stringify(records)} beside or below the form ${JSON.stringify(form)}`));
      assert.ok(records.right <= w + 0.5, at("the record within the screen's width"));
      // Every target outside the form a finger large.
      const small = await page.$$eval('#extras button, #extras a', (es) =>
        es
          .filter((e) => e.checkVisibility())
          .map((e) => [e.textContent, e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 44 || r.height < 44)
          .map(([t, r]) => `${t} ${r.width} × ${r.height}`),
      );
      assert.deepEqual(small, [], at('targets under 44 px'));
      await page.close();
    });

    it(`gives each of the form's buttons a finger's room at ${w} × ${h}, the form drawn as designed`, async () => {
      const { page } = await openPage(site.browser, site.url, { width: w, height: h });
      const at = (what) => `${w} × ${h}: ${what}`;
      // How far down from its top a press at a button's middle still
      // presses it (the button or the pad under it), screen pixels; and
      // the button's box as drawn.
      const reach = () =>
        page.$$eval('.form:not([hidden]) button.control', (bs) =>
          bs
            .filter((b) => b.checkVisibility())
            .map((b) => {
              const r = b.getBoundingClientRect();
              const x = r.left + r.width / 2;
              let y = r.top;
              for (;;) {
                const e = document.elementFromPoint(x, y + 0.5);
                if (!e || (e !== b && e.dataset.for !== b.id)) break;
                y += 0.5;
              }
              const pad = document.querySelector(`[data-for="${b.id}"]`).getBoundingClientRect();
              return {
                id: b.id,
                reach: y - r.top,
                width: Math.max(r.width, pad.height > 0 ? pad.width : 0),
                drawn: r.height,
                drawnWidth: r.width,
                ownWidth: b.offsetWidth,
              };
            }),
        );
      const form1 = await reach();
      assert.equal(form1.length, 6, at("the form's six buttons"));
      for (const b of form1) {
        assert.ok(b.reach >= 44 - 0.5 && b.width >= 44 - 0.5, at(`${b.id} presses ${b.width} × ${b.reach}`));
        // Drawn at the form's factor as designed, however tall its room.
        assert.ok(
          Math.abs(b.drawn / b.drawnWidth - 25 / b.ownWidth) < 0.01,
          at(`${b.id} drawn ${b.drawnWidth} × ${b.drawn}`),
        );
      }
      // A press just above a finger's height below 「２人が動くとき」 presses it.
      const b2 = await page.$eval('#Form1-Command2', (b) => b.getBoundingClientRect().toJSON());
      await page.mouse.click(b2.left + b2.width / 2, b2.top + 42);
      await page.waitForSelector('dialog[open] input');
      assert.equal(await page.evaluate(() => document.activeElement.tagName), 'INPUT', at('the box asks'));
      await page.keyboard.press('Escape');
      // A disabled button's pad presses nothing: 「中止」 before a run.
      const b4 = await page.$eval('#Form1-Command4', (b) => b.getBoundingClientRect().toJSON());
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      await page.mouse.click(b4.left + b4.width / 2, b4.top + 42);
      await sleep(100);
      assert.equal(await page.$('dialog[open]'), null, at('「中止」 disabled did something'));
      // The problem's window: its buttons as roomy.
      await page.click('#Form1-Command6');
      await page.waitForFunction(() => !document.getElementById('Form2').hidden);
      for (const b of await reach())
        assert.ok(b.reach >= 44 - 0.5 && b.width >= 44 - 0.5, at(`${b.id} presses ${b.width} × ${b.reach}`));
      await page.close();
    });
  }
});
