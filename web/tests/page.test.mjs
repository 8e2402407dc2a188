// The site in headless Chromium, served from 127.0.0.1 under a path prefix.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { after, describe, it } from 'node:test';

import { answer, enter, look, openPage, resize, sleep, servedToChromium } from './browser.mjs';
import { generatedDir, typedAnswers } from './support.mjs';

const layout = JSON.parse(readFileSync(join(generatedDir, 'layout.json'), 'utf8'));
const form1 = layout.forms.find((f) => f.name === 'Form1');
const form2 = layout.forms.find((f) => f.name === 'Form2');
const controlOf = (f, name) => f.controls.find((c) => c.name === name);
const px = (t) => Math.round(t / 15); // as the desktop window places its widgets

// Enabled flags of Command1..Command6: the run's states.
const kLoaded = '111001';
const kPlaced = '100010';
const kRunning = '100100';
const kStopped = '111001';

const site = servedToChromium();

// The page as it loads, shared by the checks that only look at it, each at
// its own viewport.
let loaded;
async function loadedPage(viewport = { width: 482, height: 375 }) {
  loaded ??= await openPage(site.browser, site.url);
  // A tab in the background is not laid out again until it is shown.
  await loaded.page.bringToFront();
  await resize(loaded.page, viewport);
  return loaded;
}

// A run started and stopped at once: the main screen takes a new entry, as
// after a load.
async function runAndStop(page) {
  await page.click('#Form1-Command5');
  await page.click('#Form1-Command4');
  assert.equal(await look.flags(page), kStopped);
}

describe('the main screen', () => {
  it('opens as the program starts: its caption, four buttons enabled, no walker, empty read-outs', async () => {
    const { page, errors } = await loadedPage();
    assert.equal(await page.title(), form1.caption);
    assert.equal(await look.flags(page), kLoaded);
    assert.deepEqual(await look.labels(page), ['', '', '', '']);
    assert.equal((await look.rect(page, 'Form1-Picture2')).hidden, true);
    assert.equal((await look.rect(page, 'Form1-Picture3')).hidden, true);
    const captions = await page.$$eval('#Form1 button', (bs) => bs.map((b) => b.textContent));
    assert.deepEqual(
      captions,
      ['終了', '２人が動くとき', '１人が動くとき', '中止', 'スタート', '問題へ'],
      'in the order focus takes them',
    );
    assert.deepEqual(errors, []);
  });

  it('fills a 482 × 375 viewport pixel for pixel, every control where the desktop window puts it', async () => {
    const { page } = await loadedPage();
    assert.deepEqual(await look.rect(page, 'Form1'), { left: 0, top: 0, width: 482, height: 375, hidden: false });
    for (const c of form1.controls.filter(
      (x) => ['button', 'label', 'pictureBox'].includes(x.kind) && x.container === 'Form1',
    )) {
      const r = await look.rect(page, `Form1-${c.name}`);
      assert.deepEqual([r.left, r.top, r.width, r.height], [px(c.left), px(c.top), px(c.width), px(c.height)], c.name);
    }
    const board = controlOf(form1, 'Picture1');
    for (const c of form1.controls.filter((x) => x.container === 'Picture1' && x.kind === 'label')) {
      const r = await look.rect(page, `Form1-${c.name}`);
      assert.deepEqual([r.left, r.top], [px(board.left) + 2 + px(c.left), px(board.top) + 2 + px(c.top)], c.name);
    }
    const xAxis = await look.rect(page, 'Form1-Line3');
    assert.deepEqual([xAxis.left, xAxis.top, xAxis.width, xAxis.height], [8 + 2 + 8, 32 + 2 + 8, 433, 1]);
    const yAxis = await look.rect(page, 'Form1-Line2');
    assert.deepEqual([yAxis.left, yAxis.top, yAxis.width, yAxis.height], [18, 42, 1, 265]);
  });

  // A screenshot's pixels: 8-bit RGB or RGBA, not interlaced, as Chromium writes them.
  const pixels = (png) => {
    let at = 8;
    const idat = [];
    let width = 0,
      height = 0,
      channels = 0;
    while (at < png.length) {
      const length = png.readUInt32BE(at),
        type = png.toString('latin1', at + 4, at + 8),
        data = png.subarray(at + 8, at + 8 + length);
      if (type === 'IHDR')
        [width, height, channels] = [data.readUInt32BE(0), data.readUInt32BE(4), data[9] === 6 ? 4 : 3];
      if (type === 'IDAT') idat.push(data);
      at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels,
      out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      for (let x = 0; x < stride; ++x) {
        const v = raw[y * (stride + 1) + 1 + x];
        const a = x >= channels ? out[y * stride + x - channels] : 0,
          b = y ? out[(y - 1) * stride + x] : 0;
        const c = x >= channels && y ? out[(y - 1) * stride + x - channels] : 0;
        const p = a + b - c,
          pa = Math.abs(p - a),
          pb = Math.abs(p - b),
          pc = Math.abs(p - c);
        const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
        out[y * stride + x] = (v + pred) & 255;
      }
    }
    return (x, y) => [...out.subarray(y * stride + x * channels, y * stride + x * channels + 3)];
  };

  it('leaves the board its whole inner area of 461 × 293 inside its sunken border', async () => {
    const { page } = await loadedPage();
    const at = pixels(Buffer.from(await page.screenshot({ type: 'png' })));
    const face = [239, 239, 239];
    const board = controlOf(form1, 'Picture1');
    const [left, top] = [px(board.left), px(board.top)];
    // The border's two lines above and to the left, its light ones below and
    // to the right; the inner area's corners and edges in the face colour.
    assert.deepEqual(
      [at(left, top + 100), at(left + 1, top + 100), at(left + 100, top), at(left + 100, top + 1)],
      [
        [128, 128, 128],
        [64, 64, 64],
        [128, 128, 128],
        [64, 64, 64],
      ],
      'the shadow and the dark line',
    );
    assert.deepEqual(
      [
        at(left + 2 + 461, top + 100),
        at(left + 2 + 462, top + 100),
        at(left + 100, top + 2 + 293),
        at(left + 100, top + 2 + 294),
      ],
      [
        [255, 255, 255],
        [255, 255, 255],
        [255, 255, 255],
        [255, 255, 255],
      ],
      'the light lines',
    );
    for (const [x, y] of [
      [2, 2],
      [2 + 460, 2],
      [2, 2 + 292],
      [2 + 460, 2 + 292],
      [2, 150],
      [200, 2],
    ]) {
      assert.deepEqual(at(left + x, top + y), face, `inner pixel ${x - 2}, ${y - 2}`);
    }
  });

  it('prints the main screen whole at its own size, without the additions', async () => {
    const { page } = await loadedPage({ width: 1920, height: 1080 });
    await page.emulateMediaType('print');
    const r = await look.rect(page, 'Form1');
    assert.deepEqual([r.left, r.top, r.width, r.height], [0, 0, 482, 375]);
    assert.equal(await page.$eval('#extras', (e) => e.checkVisibility()), false);
    await page.emulateMediaType(null);
  });

  // The walkers' top-left corners on the board: x × 461/11 and y × 293/12
  // pixels from the inner area's corner, rounded as the desktop does. One
  // page, a run started and stopped between two entries.
  let placing;
  for (const [momo, dog] of [
    [
      [4, 4],
      [6, 4],
    ],
    [
      [0, 0],
      [10, 10],
    ],
    [
      [10, 10],
      [0, 0],
    ],
    [
      [0, 10],
      [10, 0],
    ],
  ]) {
    it(`places Momotaro at ${momo.join(',')} and the dog at ${dog.join(',')} on their lattice points`, async () => {
      if (placing) await runAndStop(placing);
      else ({ page: placing } = await openPage(site.browser, site.url));
      const page = placing;
      await enter(page, 'Command2', [...momo, ...dog].map(String));
      assert.equal(await look.flags(page), kPlaced);
      for (const [name, [x, y], w, h] of /** @type {[string, number[], number, number][]} */ ([
        ['Picture3', momo, 33, 36],
        ['Picture2', dog, 34, 34],
      ])) {
        const r = await look.rect(page, `Form1-${name}`);
        assert.deepEqual(
          [r.left, r.top, r.width, r.height, r.hidden],
          [10 + Math.round((x * 461) / 11), 34 + Math.round((y * 293) / 12), w, h, false],
          name,
        );
      }
      const rendering = await page.$eval('#Form1-Picture2', (el) => getComputedStyle(el).imageRendering);
      assert.equal(rendering, 'pixelated');
    });
  }
  after(() => placing?.close());

  it('scales the whole screen by one factor to fit a larger viewport, centred', async () => {
    const { page } = await loadedPage({ width: 1366, height: 768 });
    const f = Math.min(1366 / 482, 768 / 375);
    const r = await look.rect(page, 'Form1');
    assert.ok(Math.abs(r.width - 482 * f) < 0.5 && Math.abs(r.height - 375 * f) < 0.5, JSON.stringify(r));
    assert.ok(Math.abs(r.left - (1366 - 482 * f) / 2) < 0.5 && Math.abs(r.top) < 0.5, JSON.stringify(r));
    const board = await look.rect(page, 'Form1-Picture1');
    assert.ok(Math.abs(board.width - 465 * f) < 0.5);
  });

  it('shows the whole board on a phone held upright', async () => {
    const { page } = await openPage(site.browser, site.url, {
      width: 390,
      height: 844,
      isMobile: true,
      hasTouch: true,
      deviceScaleFactor: 3,
    });
    const r = await look.rect(page, 'Form1');
    assert.ok(r.left >= 0 && r.left + r.width <= 390.5 && r.top >= 0 && r.top + r.height <= 844.5, JSON.stringify(r));
    await page.tap('#Form1-Command3');
    assert.equal((await look.dialog(page)).caption, '桃太郎の初期位置の設定');
    await page.close();
  });
});

describe('the entry of the starting points', () => {
  it('asks the four questions in dialogs named by their captions, each default selected', async () => {
    const { page } = await openPage(site.browser, site.url);
    await page.click('#Form1-Command2');
    const expected = [
      ['桃太郎の初期位置の設定', '桃太郎の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．', '4'],
      ['桃太郎の初期位置の設定', '桃太郎の初期位置のｙ座標を０以上、１０以下の自然数で入力してください．．．', '4'],
      ['犬の初期位置の設定', '犬の初期位置のｘ座標を０以上、１０以下の自然数で入力してください．．．', '6'],
      ['犬の初期位置の設定', '犬の初期位置のy座標を０以上、１０以下の自然数で入力してください．．．', '4'],
    ];
    for (const [caption, prompt, value] of expected) {
      const d = await look.dialog(page);
      assert.deepEqual(
        [d.caption, d.name, d.prompt, d.value, d.selected, d.focused, d.buttons, d.inputMode],
        [caption, caption, prompt, value, [0, value.length], true, ['OK', 'キャンセル'], 'numeric'],
      );
      await page.keyboard.press('Enter');
    }
    assert.equal(await page.$('dialog'), null);
    assert.equal(await look.flags(page), kPlaced);
    assert.deepEqual(await look.labels(page), ['犬: x= 6  y= 4', '桃太郎: x= 4  y= 4', 'ヌモラ回数＝ 0', '']);
    const cues = await page.evaluate(() => window.numora.cueLog);
    assert.deepEqual(cues, [{ player: 'Form1', file: 'pinpon.wav' }]);
    // The click unlocked sound and the WAV made by make_cues decoded and played.
    await page.waitForFunction(() => window.numora.audio.started === 1);
    assert.equal(await page.evaluate(() => window.numora.audio.state()), 'running');
    await page.close();
  });

  // The desktop's table of answers, typed into Momotaro's x; the other three
  // boxes get 1, 2, 3.
  it('reads every typed answer of the table as the desktop does, refused and accepted alike', async () => {
    const { page } = await openPage(site.browser, site.url);
    for (const [text, stored] of typedAnswers) {
      const asked = await enter(page, 'Command3', [text, '1', '2', '3']);
      if (stored === null) {
        assert.equal(asked.length, 1, `${JSON.stringify(text)}: no box after a refused answer`);
        assert.equal(await look.flags(page), kLoaded, JSON.stringify(text));
      } else {
        assert.equal(asked.length, 4, JSON.stringify(text));
        assert.equal((await look.labels(page))[1], `桃太郎: x= ${stored}  y= 1`, JSON.stringify(text));
        assert.equal(await look.flags(page), kPlaced);
        await runAndStop(page);
      }
    }
    await page.close();
  });

  it('takes キャンセル and Escape as a refusal, which enables 問題へ', async () => {
    const { page } = await openPage(site.browser, site.url);
    await page.click('#Form1-Command2');
    await page.click('dialog[open] button:last-child'); // キャンセル
    assert.equal(await page.$('dialog[open]'), null);
    assert.equal(await look.flags(page), kLoaded);
    await page.click('#Form1-Command2');
    await answer(page, '7');
    await page.keyboard.press('Escape');
    assert.equal(await page.$('dialog[open]'), null);
    assert.equal(await look.flags(page), kLoaded);
    assert.deepEqual(await look.labels(page), ['', '', '', '']);
    await page.close();
  });

  it('lets an input method compose 「５」 and 「１０」: Enter while composing does not confirm', async () => {
    const { page } = await openPage(site.browser, site.url);
    const cdp = await page.createCDPSession();
    await page.click('#Form1-Command2');
    const compose = async (text) => {
      await page.evaluate(() => document.querySelector('dialog[open] input').select());
      await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      // The Enter that ends a composition comes as a composing key.
      await page.$eval('dialog[open] input', (el) =>
        el.dispatchEvent(
          new KeyboardEvent('keydown', {
            key: 'Enter',
            // What Safari sends as a composition ends (the page reads it).
            // eslint-disable-next-line @typescript-eslint/no-deprecated
            keyCode: 229,
            isComposing: true,
            bubbles: true,
            cancelable: true,
          }),
        ),
      );
      assert.notEqual(await page.$('dialog[open]'), null, 'still open while composing');
      await cdp.send('Input.insertText', { text });
      await page.keyboard.press('Enter');
    };
    await compose('５');
    await compose('１０');
    await compose('０');
    await compose('３');
    assert.equal(await page.$('dialog[open]'), null);
    assert.deepEqual((await look.labels(page)).slice(0, 2), ['犬: x= 0  y= 3', '桃太郎: x= 5  y= 10']);
    await page.close();
  });
});

describe('a run', () => {
  it('starts, changes its read-outs every tick, and stops on 中止 keeping them', async () => {
    const { page } = await openPage(site.browser, site.url);
    await enter(page, 'Command2', ['4', '4', '6', '4']);
    await page.click('#Form1-Command5');
    assert.equal(await look.flags(page), kRunning);
    await page.waitForFunction(() => document.getElementById('Form1-Label4').textContent === ' 1 / 180 秒', {
      timeout: 5000,
    });
    const during = await look.labels(page);
    assert.match(during[0], /^犬: x= \d+ {2}y= \d+$/);
    const ticks = await page.evaluate(() => window.numora.timers.Timer1.stats.ticks);
    assert.ok(ticks >= 5, `ticks: ${ticks}`);
    await page.click('#Form1-Command4');
    assert.equal(await look.flags(page), kStopped);
    const stopped = await look.labels(page);
    await sleep(600);
    assert.deepEqual(await look.labels(page), stopped);
    const on = await page.evaluate(() => [
      window.numora.timers.Timer1.isEnabled,
      window.numora.timers.Timer2.isEnabled,
    ]);
    assert.deepEqual(on, [false, false]);
    await page.close();
  });

  it('works with the keyboard alone', async () => {
    const { page } = await openPage(site.browser, site.url);
    assert.equal(
      await page.evaluate(() => document.activeElement.textContent),
      '終了',
      'the first button has the focus',
    );
    await page.keyboard.press('Tab'); // ２人が動くとき
    await page.keyboard.press('Enter');
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Enter');
    assert.equal(await look.flags(page), kPlaced);
    assert.equal(
      await page.evaluate(() => document.activeElement.textContent),
      '終了',
      'focus moves on as on the desktop',
    );
    await page.keyboard.press('Tab'); // スタート, the next enabled button
    await page.keyboard.press('Enter');
    assert.equal(await look.flags(page), kRunning);
    await page.close();
  });

  it('goes on without sound when the cues cannot be fetched', async () => {
    const page = await site.browser.newPage();
    await page.setBypassServiceWorker(true); // else the worker's cache answers
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('.wav') ? r.abort() : r.continue()));
    await page.setViewport({ width: 482, height: 375 });
    await page.goto(site.url);
    await page.waitForSelector('html[data-ready]');
    await enter(page, 'Command2', ['4', '4', '6', '4']);
    await page.click('#Form1-Command5');
    await page.waitForFunction(() => document.getElementById('Form1-Label4').textContent === ' 0 / 180 秒');
    assert.equal(await look.flags(page), kRunning);
    assert.equal(await page.evaluate(() => window.numora.audio.started), 0, 'no cue sounded');
    await page.close();
  });
});

describe('the problem screen', () => {
  const lines = (page) =>
    page.evaluate(() =>
      ['Picture1', 'Picture2'].map((box) => {
        const el = document.getElementById(`Form2-${box}`);
        const inner = el.getBoundingClientRect();
        return [...el.querySelectorAll('.print-line')].map((l) => {
          const r = l.getBoundingClientRect();
          return {
            text: l.textContent,
            top: r.top - inner.top - 2,
            bottom: r.bottom - inner.top - 2,
            colour: getComputedStyle(l).color,
          };
        });
      }),
    );

  it('shows the problem and the conditions, each line where the desktop prints it, and leads back', async () => {
    const { page } = await openPage(site.browser, site.url, { width: 512, height: 501 });
    await enter(page, 'Command2', ['1', '2', '3', '5']);
    await page.click('#Form1-Command5');
    await page.click('#Form1-Command4');
    const before = await look.labels(page);
    await page.click('#Form1-Command6');
    assert.equal(await page.title(), form2.caption);
    assert.equal((await look.rect(page, 'Form1')).hidden, true);
    const [upper, lower] = await lines(page);
    const printed = layout.problemText.filter((l) => l.text !== '');
    assert.deepEqual(
      [...upper, ...lower].map((l) => l.text),
      printed.map((l) => l.text),
    );
    // First showing: the first empty line has the default font's height (12
    // pixels for 9 points), every later line 16 (12 points).
    assert.deepEqual(
      upper.map((l) => l.top),
      [12, 44, ...Array.from({ length: 15 }, (_, i) => 60 + 16 * i)],
    );
    assert.deepEqual(
      lower.map((l) => l.top),
      [12, 28, 44, 60, 76],
    );
    assert.ok(upper.at(-1).bottom <= px(controlOf(form2, 'Picture1').height) - 4, 'the story ends inside its box');
    assert.deepEqual(
      [...upper, ...lower].map((l) => l.colour),
      printed.map((l) => `rgb(${l.colour.join(', ')})`),
    );
    const selected = await page.evaluate(() => {
      const box = document.getElementById('Form2-Picture1');
      getSelection().selectAllChildren(box);
      return getSelection().toString();
    });
    assert.ok(selected.includes('ひどい近眼で'), 'the text can be selected');

    await page.click('#Form2-Command2');
    assert.equal(await page.title(), form1.caption);
    assert.deepEqual(await look.labels(page), before, 'the main screen as it was left');
    assert.equal(await look.flags(page), kStopped);

    await page.click('#Form1-Command6');
    const [again1, again2] = await lines(page);
    assert.equal(again1.length, 17, 'printed once, not twice');
    assert.equal(again2.length, 5);
    assert.equal(again1[0].top, 16, 'the boxes kept 12 points: the first empty line is 16 pixels high');
    const cues = await page.evaluate(() => window.numora.cueLog.map((c) => `${c.player} ${c.file}`));
    assert.deepEqual(cues.slice(-3), ['Form1 pinpon.wav', 'Form2 pinpon.wav', 'Form1 pinpon.wav']);
    await page.close();
  });

  it('lies where the desktop puts its controls', async () => {
    const { page } = await loadedPage({ width: 512, height: 501 });
    await page.click('#Form1-Command6');
    for (const name of ['Command1', 'Command2', 'Picture1', 'Picture2']) {
      const c = controlOf(form2, name);
      const r = await look.rect(page, `Form2-${name}`);
      assert.deepEqual([r.left, r.top, r.width, r.height], [px(c.left), px(c.top), px(c.width), px(c.height)], name);
    }
    await page.close();
    loaded = undefined;
  });
});

describe('quitting', () => {
  for (const where of ['Form1', 'Form2']) {
    it(`asks from ${where}; いいえ leaves everything, はい ends every timer and offers a new start`, async () => {
      const { page } = await openPage(site.browser, site.url);
      await enter(page, 'Command2', ['4', '4', '6', '4']);
      await page.click('#Form1-Command5');
      if (where === 'Form2') {
        await page.click('#Form1-Command4');
        await page.click('#Form1-Command6');
      }
      await page.click(`#${where}-Command1`);
      const d = await look.dialog(page);
      assert.deepEqual(
        [d.caption, d.prompt, d.buttons, d.focused],
        ['ヌモラ実験', '終了していいですか？', ['はい(Y)', 'いいえ(N)'], 'はい(Y)'],
      );
      await page.click('dialog[open] button:last-child');
      assert.equal(await page.$('dialog[open]'), null);
      assert.equal(await look.flags(page), where === 'Form1' ? kRunning : kStopped);
      await page.click(`#${where}-Command1`);
      await page.keyboard.press('Enter'); // はい, the default
      assert.equal(await page.$('#Form1'), null);
      assert.match(await page.$eval('#ended', (e) => e.textContent), /終了しました/);
      const on = await page.evaluate(() => [
        window.numora.timers.Timer1.isEnabled,
        window.numora.timers.Timer2.isEnabled,
      ]);
      assert.deepEqual(on, [false, false]);
      const cues = await page.evaluate(() =>
        window.numora.cueLog.filter((c) => c.file === 'endpinpon.wav').map((c) => c.player),
      );
      assert.deepEqual(cues, [where, where]);
      await page.click('#ended button');
      await page.waitForSelector('html[data-ready]');
      assert.equal(await look.flags(page), kLoaded);
      await page.close();
    });
  }
});
