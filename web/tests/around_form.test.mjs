// What the page adds around the experiment's form, in headless Chromium: the
// dialogs and the ended screen at the form's size, the additions beside or
// below it on every screen shape, the focus as on the desktop, a run kept
// across a visit to the answer, and the record of runs.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { enter, look, openPage, resize, screens, servedToChromium, sleep } from './browser.mjs';
import { runRecordHeader } from './support.mjs';

const site = servedToChromium();

const additions = ['#answer-link', '#records-button', '#howto-button'];

// Boxes, font sizes and whether any text is cut, as the page lays them out.
const measure = (page, selectors) =>
  page.evaluate(
    (sels) =>
      Object.fromEntries(
        sels.map((sel) => {
          const e = document.querySelector(sel);
          if (!e) return [sel, null];
          const r = e.getBoundingClientRect();
          const cut = [e, ...e.querySelectorAll('*')].some(
            (x) => x.scrollWidth > x.clientWidth + 1 && getComputedStyle(x).overflow !== 'visible',
          );
          return [
            sel,
            {
              left: r.left + scrollX,
              top: r.top + scrollY,
              right: r.right + scrollX,
              bottom: r.bottom + scrollY,
              width: r.width,
              height: r.height,
              font: parseFloat(getComputedStyle(e).fontSize),
              cut,
              shown: e.checkVisibility(),
            },
          ];
        }),
      ),
    selectors,
  );
const overlap = (a, b) =>
  a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
const inside = (r, w, h) => r.left >= -0.5 && r.top >= -0.5 && r.right <= w + 0.5 && r.bottom <= h + 0.5;

describe('around the form, on every screen', () => {
  for (const [w, h] of screens) {
    it(`lays out the additions, the dialogs and the ended screen at ${w} × ${h}`, async () => {
      const { page } = await openPage(site.browser, site.url, { width: w, height: h });
      const at = (what) => `${w} × ${h}: ${what}`;
      const m = await measure(page, ['#Form1', ...additions]);
      const form = m['#Form1'];
      assert.ok(inside(form, w, h), at(`the form ${JSON.stringify(form)}`));
      const f = form.width / 482;
      const { scrollWidth, scrollHeight } = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        scrollHeight: document.documentElement.scrollHeight,
      }));
      for (const sel of additions) {
        const r = m[sel];
        assert.ok(r?.shown, at(`${sel} shown`));
        assert.ok(r.width >= 44 && r.height >= 44, at(`${sel} is ${r.width} × ${r.height}`));
        assert.ok(r.font >= 16, at(`${sel} text ${r.font} px`));
        assert.equal(r.cut, false, at(`${sel} cut`));
        assert.equal(overlap(r, form), false, at(`${sel} covers the form`));
        assert.ok(inside(r, scrollWidth, scrollHeight), at(`${sel} within the page`));
        if (h > w) assert.ok(r.top >= form.bottom - 0.5, at(`${sel} below the form`));
        // The form keeps the whole screen only where it fills it at its own size.
        if (f > 1.01) assert.ok(inside(r, w, h), at(`${sel} on screen`));
      }
      for (const a of additions)
        for (const b of additions) {
          if (a < b) assert.equal(overlap(m[a], m[b]), false, at(`${a} and ${b} overlap`));
        }

      // Held upright, the record fills the room below the form from the
      // start; closed, it opens again with the how-to below.
      if (h > w) {
        assert.equal(await page.$eval('#records', (e) => e.checkVisibility()), true, at('the record open'));
        await page.click('#records-button');
      }
      // The record and the how-to open beside the form, not over it.
      for (const [button, panel] of [
        ['#records-button', '#records'],
        ['#howto-button', '#howto'],
      ]) {
        await page.click(button);
        await page.waitForFunction((p) => document.querySelector(p).checkVisibility(), {}, panel);
        // Its headings, the names of the record's cells and its words break
        // between words, never inside one.
        assert.deepEqual(await look.brokenWords(page, `${panel}, #extras .extra`), [], at(`${panel}'s words`));
        const p = await measure(page, ['#Form1', panel]);
        assert.equal(overlap(p[panel], p['#Form1']), false, at(`${panel} covers the form`));
        assert.ok(
          p[panel].width >= 200 && p[panel].height >= 100,
          at(`${panel} is ${p[panel].width} × ${p[panel].height}`),
        );
        await page.click(button);
      }

      // Each dialog's text as large as the form's around it (12 px at its
      // own size), never smaller than the form's own, buttons a finger wide.
      const text = Math.max(12 * f, 12) - 0.5;
      const checkDialog = async (what) => {
        const d = await measure(page, [
          'dialog[open]',
          'dialog[open] .caption',
          'dialog[open] p',
          'dialog[open] button',
          'dialog[open] button:last-child',
          'dialog[open] input',
        ]);
        assert.ok(inside(d['dialog[open]'], w, h), at(`${what} ${JSON.stringify(d['dialog[open]'])}`));
        for (const sel of ['dialog[open] .caption', 'dialog[open] p']) {
          assert.ok(d[sel].font >= text, at(`${what}: ${sel} ${d[sel].font} px beside the form's ${12 * f}`));
          assert.equal(d[sel].cut, false, at(`${what}: ${sel} cut`));
        }
        for (const sel of ['dialog[open] button', 'dialog[open] button:last-child']) {
          assert.ok(
            d[sel].width >= 44 && d[sel].height >= 44,
            at(`${what}: ${sel} ${d[sel].width} × ${d[sel].height}`),
          );
          assert.ok(d[sel].font >= text, at(`${what}: ${sel} text`));
          assert.equal(d[sel].cut, false, at(`${what}: ${sel} cut`));
        }
        if (d['dialog[open] input'])
          assert.ok(
            d['dialog[open] input'].height >= 44 && d['dialog[open] input'].font >= 16,
            at(`${what}: the field`),
          );
      };
      await page.click('#Form1-Command2');
      for (let q = 0; q < 4; ++q) {
        await page.waitForSelector('dialog[open] input');
        await checkDialog(`input box ${q + 1}`);
        await page.keyboard.press('Enter');
        await sleep(50);
      }
      // The mode chosen, said beside the form as soon as the entry is
      // accepted, and the running mode, whole.
      const points = '初期位置：桃太郎 (4, 4)、犬 (6, 4)';
      assert.equal(await page.$eval('#running-mode', (e) => e.textContent), `次の実験：２人が動くとき${points}`);
      await page.click('#Form1-Command5');
      await page.waitForFunction(() => document.getElementById('running-mode').textContent.startsWith('実験中'));
      const mode = await page.evaluate(() => {
        const p = document.getElementById('running-mode');
        const r = p.getBoundingClientRect(),
          bar = document.getElementById('extras').getBoundingClientRect();
        return {
          text: p.textContent,
          left: r.left,
          right: r.right,
          top: r.top,
          bottom: r.bottom,
          whole: p.scrollWidth <= p.clientWidth + 1 && r.right <= bar.right + 0.5,
        };
      });
      assert.equal(mode.text, `実験中：２人が動くとき${points}`);
      assert.ok(mode.whole && !overlap(mode, form), at(`the running mode ${JSON.stringify(mode)}`));
      await page.click('#Form1-Command4');
      await page.click('#Form1-Command1');
      await page.waitForSelector('dialog[open]');
      await checkDialog('the quit question');
      await page.keyboard.press('Enter');

      // The ended screen: centred, its text as large as the form's was.
      await page.waitForSelector('#ended');
      const e = await measure(page, ['#ended', '#ended p', '#ended button']);
      const box = e['#ended'];
      assert.ok(
        Math.abs(box.left - (w - box.right)) < 2 && Math.abs(box.top - (h - box.bottom)) < 2,
        at(`the ended screen ${JSON.stringify(box)} centred`),
      );
      assert.ok(
        e['#ended p'].font >= 14 * Math.max(f, 1) - 0.5,
        at(`ended text ${e['#ended p'].font} beside the form's ${12 * f}`),
      );
      assert.ok(
        e['#ended button'].height >= 44 && !e['#ended p'].cut && inside(box, w, h),
        at('the ended screen whole'),
      );
      await page.close();
    });
  }
});

describe('the ended screen', () => {
  it('takes the factor of the screen it is on when the screen turns or the window is resized', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1920, height: 1080 });
    const f = (await measure(page, ['#Form1']))['#Form1'].width / 482;
    // A panel open beside the form when it ends changes nothing.
    await page.click('#records-button');
    await page.click('#Form1-Command1');
    await page.waitForSelector('dialog[open]');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#ended');
    const endedAt = async (width, height) => {
      await resize(page, { width, height });
      return measure(page, ['#ended', '#ended p']);
    };
    const large = (await measure(page, ['#ended p']))['#ended p'].font;
    assert.ok(Math.abs(large - 14 * f) < 0.5, `ended text ${large} px at a form's factor of ${f}`);
    // A phone held upright draws the form below its own size: the text at its own.
    const phone = await endedAt(390, 844);
    assert.ok(Math.abs(phone['#ended p'].font - 14) < 0.5, `ended text ${phone['#ended p'].font} px on the phone`);
    assert.ok(inside(phone['#ended'], 390, 844) && !phone['#ended p'].cut, 'the ended screen whole on the phone');
    const again = await endedAt(1920, 1080);
    assert.ok(Math.abs(again['#ended p'].font - large) < 0.5, `ended text ${again['#ended p'].font} px, not ${large}`);
    await page.close();
  });
});

describe('the focus', () => {
  const focused = (page) =>
    page.evaluate(() => {
      const a = document.activeElement;
      return a?.closest('.form') ? `${a.closest('.form').id} ${a.textContent}` : a?.id || a?.tagName;
    });
  const press = async (page, key, times = 1) => {
    for (let i = 0; i < times; ++i) await page.keyboard.press(key);
  };
  const answerAll = async (page, n) => {
    for (let i = 0; i < n; ++i) {
      await page.waitForSelector('dialog[open] input');
      await page.keyboard.press('Enter');
      await sleep(30);
    }
  };

  // Each step by keyboard, and where the desktop then puts the focus: a
  // button disabled while it has the focus hands it to the next enabled one
  // in focus order at once, operation by operation; a window shown again
  // gives it back to the button that had it.
  const steps = [
    ['the program opens', async () => {}, 'Form1 終了'],
    ['Tab', (p) => press(p, 'Tab'), 'Form1 ２人が動くとき'],
    [
      'an entry accepted',
      async (p) => {
        await press(p, 'Enter');
        await answerAll(p, 4);
      },
      'Form1 終了',
    ],
    ['Tab', (p) => press(p, 'Tab'), 'Form1 スタート'],
    ['スタート', (p) => press(p, 'Enter'), 'Form1 終了'],
    ['Tab', (p) => press(p, 'Tab'), 'Form1 中止'],
    ['中止', (p) => press(p, 'Enter'), 'Form1 終了'],
    ['Tab twice', (p) => press(p, 'Tab', 2), 'Form1 １人が動くとき'],
    [
      'an entry refused',
      async (p) => {
        await press(p, 'Enter');
        await p.waitForSelector('dialog[open] input');
        await press(p, 'Escape');
      },
      'Form1 １人が動くとき',
    ],
    ['Tab', (p) => press(p, 'Tab'), 'Form1 問題へ'],
    ['問題へ', (p) => press(p, 'Enter'), 'Form2 終了'],
    ['Tab', (p) => press(p, 'Tab'), 'Form2 シミュレーション'],
    ['back to the experiment', (p) => press(p, 'Enter'), 'Form1 問題へ'],
    ['問題へ again', (p) => press(p, 'Enter'), 'Form2 シミュレーション'],
    ['back again', (p) => press(p, 'Enter'), 'Form1 問題へ'],
    ['Tab past the form: the additions come after it', (p) => press(p, 'Tab'), 'answer-link'],
    [
      'Shift+Tab back into the form',
      async (p) => {
        await p.keyboard.down('Shift');
        await press(p, 'Tab');
        await p.keyboard.up('Shift');
      },
      'Form1 問題へ',
    ],
    [
      '終了 clicked, いいえ by its key',
      async (p) => {
        await p.click('#Form1-Command1');
        await p.waitForSelector('dialog[open]');
        await press(p, 'n');
      },
      'Form1 終了',
    ],
    [
      'the quit question again, はい by its key',
      async (p) => {
        await press(p, 'Enter');
        await p.waitForSelector('dialog[open]');
        await press(p, 'y');
        await p.waitForSelector('#ended');
      },
      'BUTTON',
    ],
  ];
  it('goes where the desktop puts it after every step, the additions after the form', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    for (const [what, step, expected] of steps) {
      await step(page);
      await sleep(50);
      assert.equal(await focused(page), expected, what);
    }
    await page.close();
  });

  it('never traps the keyboard: Tab goes through every addition and on', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    const seen = [];
    for (let i = 0; i < 12; ++i) {
      await page.keyboard.press('Tab');
      seen.push(await focused(page));
    }
    const order = [
      'Form1 ２人が動くとき',
      'Form1 １人が動くとき',
      'Form1 問題へ',
      'answer-link',
      'records-button',
      'howto-button',
      'fullscreen-button',
    ];
    assert.deepEqual(seen.slice(0, order.length), order);
    assert.ok(seen.slice(order.length).includes('Form1 終了'), `Tab comes round again: ${seen.join(',')}`);
    await page.close();
  });
});

describe('full screen', () => {
  it('puts the page on the whole screen and back, and says which it does', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    const state = () =>
      page.$eval('#fullscreen-button', (b) => ({
        on: document.fullscreenElement === document.documentElement,
        pressed: b.getAttribute('aria-pressed'),
        text: b.textContent,
        shown: b.checkVisibility(),
      }));
    // A click and the full-screen change it brings, whose event comes after
    // the document's element has changed: the button follows the event.
    const clickAndChange = async () => {
      const changed = page.evaluate(
        () => new Promise((done) => document.addEventListener('fullscreenchange', () => done(), { once: true })),
      );
      await page.click('#fullscreen-button');
      await changed;
    };
    assert.deepEqual(await state(), { on: false, pressed: 'false', text: '全画面', shown: true });
    await clickAndChange();
    assert.deepEqual(await state(), { on: true, pressed: 'true', text: '全画面を終える', shown: true });
    await clickAndChange();
    assert.deepEqual(await state(), { on: false, pressed: 'false', text: '全画面', shown: true });
    await page.close();
  });

  it('is not offered where the browser refuses full screen', async () => {
    const page = await site.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])
        Object.defineProperty(Document.prototype, name, { get: () => false });
    });
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready]');
    assert.equal(await page.$eval('#fullscreen-button', (b) => b.checkVisibility()), false);
    // Tab passes from the how-to to whatever follows, never to a hidden button.
    await page.focus('#howto-button');
    await page.keyboard.press('Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement?.id), 'fullscreen-button');
    await page.close();
  });
});

describe('a run and the answer', () => {
  it('goes on while the answer is shown and is there as it was on the way back', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    await enter(page, 'Command2', ['4', '4', '6', '4']);
    await page.click('#Form1-Command5');
    await page.waitForFunction(() => / [1-9] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
    assert.equal(
      await page.$eval('#running-mode', (e) => e.textContent),
      '実験中：２人が動くとき初期位置：桃太郎 (4, 4)、犬 (6, 4)',
    );
    await page.click('#answer-link');
    await page.waitForFunction(() => document.getElementById('experiment-link')?.checkVisibility());
    assert.equal(await page.$eval('#stage', (s) => s.checkVisibility()), false);
    // The experiment's page loads the answer's engine only now.
    const wasm = await page.evaluate(() =>
      performance
        .getEntriesByType('resource')
        .map((r) => r.name)
        .filter((n) => n.endsWith('.wasm'))
        .map((n) => n.split('/').pop().split('-')[0]),
    );
    assert.deepEqual(wasm.sort(), ['answer', 'numora']);
    const shown = Number((await look.labels(page))[3].split('/')[0]);
    await sleep(1200);
    await page.click('#experiment-link');
    await page.waitForFunction(() => document.getElementById('Form1').checkVisibility());
    assert.equal(await look.flags(page), '100100', 'still running');
    await page.waitForFunction(
      (s) => Number(document.getElementById('Form1-Label4').textContent.split('/')[0]) > s,
      {},
      shown,
    );
    await page.close();
  });

  it("names the count's live region for a screen reader", async () => {
    const { page } = await openPage(site.browser, site.url, { width: 1280, height: 720 });
    const node = await page.accessibility.snapshot({ root: await page.$('#Form1-Label3'), interestingOnly: false });
    assert.equal(node.role, 'status');
    assert.equal(node.name, 'ヌモラ回数');
    await page.close();
  });

  it("preloads the experiment's core, not the answer's engine", async () => {
    const { page } = await openPage(site.browser, site.url, { width: 482, height: 375 });
    const preloads = await page.$$eval('link[rel=preload]', (ls) =>
      ls.map((l) => l.getAttribute('href').split('/').pop()),
    );
    assert.deepEqual(
      preloads.filter((p) => p.endsWith('.wasm')).map((p) => p.split('-')[0]),
      ['numora'],
    );
    const meta = await page.$$eval('meta[name]', (ms) => ms.map((m) => m.name));
    assert.ok(!meta.includes('apple-mobile-web-app-capable'), 'no deprecated tag');
    const icons = await page.$$eval('link[rel=apple-touch-icon]', (ls) => ls.map((l) => l.href));
    assert.equal(icons.length, 1);
    const size = await page.evaluate(async (u) => {
      const b = await createImageBitmap(await (await fetch(u)).blob());
      return [b.width, b.height];
    }, icons[0]);
    assert.deepEqual(size, [180, 180]);
    const manifest = await page.evaluate(async () =>
      (await fetch(document.querySelector('link[rel=manifest]').href)).json(),
    );
    assert.ok(
      manifest.icons.some((i) => i.purpose === 'maskable'),
      'a maskable icon',
    );
    await page.close();
  });
});

describe('the record of runs', () => {
  it('says where its table is wider than its panel, and slides the table alone', async () => {
    for (const [w, h] of screens) {
      const { page } = await openPage(site.browser, site.url, { width: w, height: h });
      const at = (what) => `${w} × ${h}: ${what}`;
      if (!(await page.$eval('#records', (e) => e.checkVisibility()))) await page.click('#records-button');
      await page.waitForFunction(() => document.getElementById('records').checkVisibility());
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const seen = await page.evaluate(() => {
        const table = document.querySelector('#records table');
        const box = table.parentElement;
        const panel = document.getElementById('records');
        return {
          // Wider than the box it slides in: what a student sees cut.
          wider: box.scrollWidth > box.clientWidth + 1 || table.getBoundingClientRect().width > panel.clientWidth,
          // The table's own box scrolls sideways, the panel's words and buttons stay.
          own:
            box !== panel && getComputedStyle(box).overflowX === 'auto' && panel.scrollWidth <= panel.clientWidth + 1,
          said: document.getElementById('records-slide')?.checkVisibility() ?? false,
          text: document.getElementById('records-slide')?.textContent,
        };
      });
      assert.equal(seen.own, true, at('the table slides in a box of its own'));
      assert.equal(
        seen.said,
        seen.wider,
        at(`the table ${seen.wider ? 'wider' : 'no wider'} than its panel, said: ${seen.said}`),
      );
      if (seen.said) assert.equal(seen.text, '表を横にずらすと、ほかの列が見えます。');
      await page.close();
    }
  });

  it("keeps two runs of each mode, copies them as spreadsheet rows and gives them to the answer's class table", async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await context.overridePermissions(new URL(site.url).origin, [
      'clipboard-read',
      'clipboard-write',
      'clipboard-sanitized-write',
    ]);
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready]');
    const runs = [
      [1, ['4', '4', '6', '4']],
      [-1, ['0', '0', '10', '10']],
      [1, ['1', '2', '3', '5']],
      [-1, ['5', '5', '5', '6']],
    ];
    const expected = [];
    for (const [mode, points] of runs) {
      await enter(page, mode === 1 ? 'Command2' : 'Command3', points);
      await page.click('#Form1-Command5');
      await page.waitForFunction(() => / [12] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
      await page.click('#Form1-Command4');
      const [, , count, seconds] = await look.labels(page);
      const n = count.replace('ヌモラ回数＝ ', '');
      expected.push([mode === 1 ? n : '', mode === 1 ? '' : n, ...points, String(parseInt(seconds, 10))]);
      assert.equal(await page.$eval('#running-mode', (e) => e.textContent), '', 'no run on');
    }
    await page.click('#records-button');
    const shown = await page.$$eval('#records tbody tr', (trs) =>
      trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent)),
    );
    // The first seven cells as older records hold them, then how the run
    // ended, the ticks, whose it was and its identity.
    assert.deepEqual(
      shown.map((row) => row.slice(0, 7)),
      expected,
    );
    for (const row of shown) {
      assert.equal(row[7], '中止');
      assert.match(row[8], /^[1-9][0-9]*$/);
      assert.match(row[13], /^[0-9a-f]{16}$/);
      // The first meeting's ticks, empty where they did not meet.
      assert.match(row[14], row[0] === '0' || row[1] === '0' ? /^$/ : /^[1-9][0-9]*$/);
    }
    await page.click('#records-copy');
    await page.waitForFunction(() => document.getElementById('records-message').textContent !== '');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    // Each line whole to its last cell, which may be empty.
    const lines = copied
      .replace(/\n$/, '')
      .split('\n')
      .map((l) => l.split('\t'));
    assert.deepEqual(lines, [runRecordHeader, ...shown]);

    await page.click('#answer-link');
    await page.waitForSelector('#class-take-runs');
    await page.waitForFunction(() => document.getElementById('class-results').dataset.ready === 'true', {
      timeout: 30000,
    });
    await page.click('#class-take-runs');
    // Each run a row of the class's runs with its mode, starting points,
    // count, seconds and how it ended, each stopped run flagged.
    const takenRuns = () =>
      page.$$eval('#class-runs tbody', (groups) =>
        groups.map((g) => [
          ...[...g.rows[0].cells].slice(3, 8).map((c) => c.textContent),
          g.classList.contains('counted'),
        ]),
      );
    const taken = await takenRuns();
    assert.deepEqual(
      taken,
      expected.map(([both, one, mx, my, dx, dy, seconds]) => [
        both === '' ? '１人が動くとき' : '２人が動くとき',
        `桃太郎 (${mx}, ${my})、犬 (${dx}, ${dy})`,
        both === '' ? one : both,
        `${seconds} 秒`,
        '中止',
        false,
      ]),
    );
    assert.deepEqual(await page.$$eval('.class-table tbody tr', (trs) => trs.length), 0, 'no typed row');
    assert.equal(await page.$eval('#class-message', (m) => m.textContent), '4 回分を取り込みました。');
    // A second press takes nothing twice, and says so.
    await page.click('#class-take-runs');
    assert.deepEqual(await takenRuns(), taken);
    assert.equal(
      await page.$eval('#class-message', (m) => m.textContent),
      'この端末の 4 回分は、もう表に入っています。新しく加えたものはありません。',
    );
    await context.close();
  });
  it('records each run under the class the answer page has open, and a class takes in only its own runs', async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready]');
    // The answer page of this device opens 2年3組 (in another tab, whose
    // write arrives as a storage event); a run of each mode is made.
    const open = (name) =>
      page.evaluate((n) => {
        localStorage.setItem('numora-record-owner', JSON.stringify({ name: n, day: '2027-01-14' }));
        window.dispatchEvent(new StorageEvent('storage', { key: 'numora-record-owner' }));
      }, name);
    await open('2年3組');
    const run = async (mode) => {
      await enter(page, mode, ['4', '4', '6', '4']);
      await page.click('#Form1-Command5');
      await page.waitForFunction(() => / [12] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
      await page.click('#Form1-Command4');
    };
    await run('Command2');
    // Another class opened meanwhile: the next run is its.
    await open('2年4組');
    await run('Command3');
    await page.click('#records-button');
    const owners = await page.$$eval('#records tbody tr', (trs) =>
      trs.map((tr) => [...tr.querySelectorAll('td')].slice(11, 13).map((td) => td.textContent)),
    );
    assert.deepEqual(owners, [
      ['2年3組', '2027-01-14'],
      ['2年4組', '2027-01-14'],
    ]);
    // The answer page with a third class open takes none of them, and says why.
    await page.evaluate(() =>
      localStorage.setItem(
        'numora-answer-class-results',
        JSON.stringify({ rows: [], saved: [], class: { name: '3年1組', day: '2027-01-14', at: [1, 'x'] } }),
      ),
    );
    await page.click('#answer-link');
    await page.waitForFunction(() => document.getElementById('class-results')?.dataset.ready === 'true', {
      timeout: 30000,
    });
    await page.click('#class-take-runs');
    const said = () => page.$eval('#class-message', (m) => m.textContent);
    assert.equal(await said(), 'この端末にある 2 回分は、どれもこのクラスの実験ではありません。');
    // 2年4組 takes its own run alone.
    await page.$eval('#class-name', (n) => {
      n.value = '2年4組';
      n.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.click('#class-take-runs');
    assert.equal(await said(), '1 回分を取り込みました。');
    const modes = await page.$$eval('#class-runs tbody', (groups) => groups.map((g) => g.rows[0].cells[3].textContent));
    assert.deepEqual(modes, ['１人が動くとき']);
    await context.close();
  });
});
