// Offline after the first visit, and numora.html on its own from file://.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';

import { enter, look, openPage, startBrowser, startServer } from './browser.mjs';
import { distDir } from './support.mjs';

let browser, close;
before(async () => { ({ browser, close } = await startBrowser()); });
after(async () => { await close(); });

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
    assert.equal(await page.evaluate(() => document.fonts.check("12px 'Numora Gothic'")), true, 'the font came from the cache');
    await mainPath(page);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('numora.html', () => {
  it('runs the main path from file://, on its own in a folder, with no other file', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'numora-usb-'));
    copyFileSync(join(distDir, 'numora.html'), join(dir, 'numora.html'));
    const page = await browser.newPage();
    const requests = [];
    const errors = [];
    page.on('request', (r) => requests.push(r.url()));
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 482, height: 375 });
    await page.goto(pathToFileURL(join(dir, 'numora.html')).href);
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(() => document.fonts.ready);
    assert.equal(await page.evaluate(() => document.fonts.check("12px 'Numora Gothic'")), true, 'the font is inlined');
    await mainPath(page);
    await page.click('#Form1-Command6');
    assert.equal(await page.$$eval('#Form2 .print-line', (l) => l.length), 22);
    assert.deepEqual(requests.filter((u) => !u.startsWith('data:') && !u.startsWith('file:')), []);
    assert.deepEqual(requests.filter((u) => u.startsWith('file:')), [pathToFileURL(join(dir, 'numora.html')).href]);
    assert.deepEqual(errors, []);
    await page.close();
    rmSync(dir, { recursive: true, force: true });
  });
});
