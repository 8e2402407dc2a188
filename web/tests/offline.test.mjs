// Offline after the first visit, and numora.html on its own from file://,
// the answer a screen of it.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';

import { enter, look, openPage, startBrowser, startServer } from './browser.mjs';
import { assertAnswerShows, distDir, mapCellOnScreen } from './support.mjs';

let browser, close;
before(async () => {
  ({ browser, close } = await startBrowser());
});
after(async () => {
  await close();
});

async function mainPath(page) {
  assert.equal(await look.flags(page), '111001');
  await enter(page, 'Command2', ['4', '4', '6', '4']);
  assert.deepEqual((await look.labels(page)).slice(0, 3), ['犬: x= 6  y= 4', '桃太郎: x= 4  y= 4', 'ヌモラ回数＝ 0']);
  await page.click('#Form1-Command5');
  await page.waitForFunction(() => /^ [01] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));
  await page.click('#Form1-Command4');
  assert.equal(await look.flags(page), '111001');
}

describe('offline', () => {
  it('reloads and runs with the server stopped and the network off, after one visit', async () => {
    const { server, url } = await startServer();
    const { page, errors } = await openPage(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker controls the page');
    await new Promise((r) => server.close(r));
    server.closeAllConnections?.();
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.equal(await page.title(), '【ヌモラ実験】　待つのと探すの、どちらが早く会える？');
    assert.equal(
      await page.evaluate(() => document.fonts.check("12px 'Numora Gothic'")),
      true,
      'the font came from the cache',
    );
    await mainPath(page);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('offline from the answer page', () => {
  it('registers the worker from answer.html alone, keeps numora.html in its cache, and shows the answer offline', async () => {
    const { server, url } = await startServer();
    const { page, errors } = await openPage(browser, `${url}answer.html`);
    const registered = await page.evaluate(() =>
      Promise.race([
        navigator.serviceWorker.ready.then(() => true),
        new Promise((resolve) => {
          setTimeout(() => resolve(false), 30000);
        }),
      ]),
    );
    assert.equal(registered, true, 'answer.html registers the service worker');
    const cached = await page.evaluate(async () => {
      const name = (await caches.keys()).find((k) => k.startsWith('numora-'));
      return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.split('/').pop());
    });
    for (const file of ['answer.html', 'index.html', 'numora.html'])
      assert.ok(cached.includes(file), `${file} is cached`);
    await new Promise((r) => server.close(r));
    server.closeAllConnections?.();
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker controls the page');
    assertAnswerShows(await page.$eval('svg.bars desc', (d) => d.textContent), [4, 4], [6, 4]);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

// numora.html alone in a folder, opened from file:// with every request the
// page makes held and logged, and any that would leave the page refused.
async function openSingleFile(viewport) {
  const dir = mkdtempSync(join(tmpdir(), 'numora-usb-'));
  const file = pathToFileURL(join(dir, 'numora.html')).href;
  copyFileSync(join(distDir, 'numora.html'), join(dir, 'numora.html'));
  const page = await browser.newPage();
  const requests = [];
  const errors = [];
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    requests.push(r.url());
    if (r.url().split('#')[0] === file || /^(data|blob):/.test(r.url())) void r.continue();
    else void r.abort();
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.setViewport(viewport);
  await page.goto(file);
  await page.waitForSelector('html[data-ready]');
  await page.evaluate(() => document.fonts.ready);
  const done = () => {
    assert.deepEqual(
      requests.filter((u) => !/^(data|blob):/.test(u)),
      [file],
      'nothing but the file itself',
    );
    assert.deepEqual(errors, []);
    rmSync(dir, { recursive: true, force: true });
  };
  return { page, done };
}

const rect = (page, selector) =>
  page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
  });
const barsLabel = (page) => page.$eval('svg.bars desc', (d) => d.textContent);
const figuresFor = (page, momo, dog) =>
  page.waitForFunction((want) => document.body.dataset.figures === want, { timeout: 20000 }, `${momo} ${dog}`);

describe('numora.html', () => {
  it('runs the main path from file://, on its own in a folder, with no other file', async () => {
    const { page, done } = await openSingleFile({ width: 482, height: 375 });
    assert.equal(await page.evaluate(() => document.fonts.check("12px 'Numora Gothic'")), true, 'the font is inlined');
    const [form, link] = [await rect(page, '#Form1'), await rect(page, '#answer-link')];
    assert.deepEqual([form.left, form.top, form.width], [0, 0, 482], 'the window fills the screen');
    assert.ok(link.width >= 44 && link.top >= form.bottom, `the link below the window: ${JSON.stringify(link)}`);
    await mainPath(page);
    await page.click('#Form1-Command6');
    assert.equal(await page.$$eval('#Form2 .print-line', (l) => l.length), 22);
    done();
    await page.close();
  });

  it('holds the answer as a screen of its own, reached from beside the window, and goes back to the experiment', async () => {
    const { page, done } = await openSingleFile({ width: 1280, height: 720 });
    const form = await rect(page, '#Form1');
    const link = await rect(page, '#answer-link');
    assert.ok(
      link.width > 0 && link.left >= form.right && link.right <= 1280,
      `link ${JSON.stringify(link)} beside ${JSON.stringify(form)}`,
    );
    assert.equal(await page.$eval('#answer-link', (a) => a.textContent), '答え合わせ');
    // A run goes on while the answer is shown.
    await enter(page, 'Command2', ['4', '4', '6', '4']);
    await page.click('#Form1-Command5');
    await page.waitForFunction(() => /^ [01] \/ 180 秒$/.test(document.getElementById('Form1-Label4').textContent));

    await page.click('#answer-link');
    await figuresFor(page, [4, 4], [6, 4]);
    const first = await barsLabel(page);
    assert.match(first, /「２人が動くとき」9\.44/);
    assert.match(first, /「１人が動くとき」6\.14/);
    assert.equal(await page.$eval('#stage', (s) => s.checkVisibility()), false, 'the experiment is not shown beneath');
    assert.equal(await page.evaluate(() => document.fonts.check("16px 'Numora Gothic'")), true);
    assert.equal(await page.title(), 'ヌモラ実験 — 答え合わせ');
    // The answer's own style: its type for the back of a room, not the experiment's 12 px.
    assert.ok((await page.$eval('h1', (h) => parseFloat(getComputedStyle(h).fontSize))) > 20);

    // A click on the map moves the dog; the engine in its inlined worker answers.
    await page.waitForFunction(() => document.body.dataset.map === '4,4', { timeout: 20000 });
    await page.mouse.click(...(await page.evaluate(mapCellOnScreen, 9, 2)));
    await figuresFor(page, [4, 4], [9, 2]);
    const moved = await barsLabel(page);
    assert.notEqual(moved, first);
    assertAnswerShows(moved, [4, 4], [9, 2]);

    // Back to the experiment, where it was, as it was.
    assert.equal(await page.$eval('#experiment-link', (a) => a.textContent), '実験に戻る');
    await page.click('#experiment-link');
    await page.waitForFunction(() => document.getElementById('Form1').checkVisibility());
    assert.equal(await page.$eval('#answer', (a) => a.checkVisibility()), false);
    assert.deepEqual(await rect(page, '#Form1'), form);
    assert.equal(await page.title(), '【ヌモラ実験】　待つのと探すの、どちらが早く会える？');
    await page.waitForFunction(() => Number(document.getElementById('Form1-Label4').textContent.split('/')[0]) >= 2);
    assert.equal(await look.flags(page), '100100', 'still running');
    await page.click('#Form1-Command4');
    await mainPath(page);

    // The browser's Back shows the answer again, still for the dog's new point.
    await page.goBack();
    await page.waitForFunction(() => document.getElementById('answer').checkVisibility());
    assertAnswerShows(await barsLabel(page), [4, 4], [9, 2]);
    done();
    await page.close();
  });
});
