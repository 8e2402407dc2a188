// Headless Chromium (Debian's own) for the page tests, with a fresh profile,
// and the built site served on 127.0.0.1 under a path prefix.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

import { serve } from '../scripts/serve.mjs';
import { distDir } from './support.mjs';

export const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // One renderer process for every page of a test file: a new page then
  // costs a third less processor time, and the two cores here are what the
  // tests wait for. Pages of one origin share it in a real browser too.
  '--renderer-process-limit=1',
  '--disable-site-isolation-trials',
  '--disable-features=site-per-process',
];
export const prefix = '/school/numora/';

// The screens the page is laid out on: the experiment's own size, projectors,
// a tablet held sideways and upright, and a phone held upright.
export const screens = [
  [482, 375],
  [1280, 720],
  [1920, 1080],
  [1024, 768],
  [768, 1024],
  [390, 844],
];

export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'numora-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: chromiumFlags,
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

export async function startServer() {
  const server = await serve({ dir: distDir, prefix });
  return { server, url: `http://127.0.0.1:${server.address().port}${prefix}` };
}

// The built site served and a headless Chromium, for the tests of one file:
// started before them and stopped after. site.browser, site.root (the
// site's address) and site.url (that of its page `path`) are there once the
// tests run.
export function servedToChromium(path = '') {
  const site = {};
  let close, server;
  before(async () => {
    ({ browser: site.browser, close } = await startBrowser());
    ({ server, url: site.root } = await startServer());
    site.url = site.root + path;
  });
  after(async () => {
    await close();
    server.close();
  });
  return site;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the site, loaded and ready, with its errors collected.
export async function openPage(browser, url, viewport = { width: 482, height: 375 }) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // A loaded two-core machine can take long to load a page, and a slow
  // load is not what any test looks at.
  page.setDefaultNavigationTimeout(120000);
  // Waits poll on a timer unless a test asks for frames: polling by frames
  // makes the browser draw sixty frames a second while a page only waits.
  const waitForFunction = page.waitForFunction.bind(page);
  page.waitForFunction = (predicate, options = {}, ...args) =>
    waitForFunction(predicate, { polling: 50, ...options }, ...args);
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  await page.evaluate(() => document.fonts.ready);
  return { page, errors };
}

// A page's viewport set to another size, once the page has handled the
// resize (its own listeners come first); at the same size, at once.
export async function resize(page, viewport) {
  const { width, height } = viewport;
  // Wrapped, as a promise handed back would be waited for here.
  const resized = await page.evaluateHandle(
    (w, h) => ({
      done:
        innerWidth === w && innerHeight === h
          ? true
          : new Promise((done) => addEventListener('resize', () => done(true), { once: true })),
    }),
    width,
    height,
  );
  await page.setViewport(viewport);
  await resized.evaluate((r) => r.done);
  await resized.dispose();
}

// The page's side of what the tests look at.
export const look = {
  // Enabled flags of Command1 to Command6 of the main screen, as a string of 1 and 0.
  flags: (page) =>
    page.$$eval('#Form1 button', (bs) =>
      ['Command1', 'Command2', 'Command3', 'Command4', 'Command5', 'Command6']
        .map((n) => (bs.find((b) => b.dataset.name === n).disabled ? '0' : '1'))
        .join(''),
    ),
  labels: (page) =>
    page.evaluate(() =>
      ['Label1', 'Label2', 'Label3', 'Label4'].map((n) => document.getElementById(`Form1-${n}`).textContent),
    ),
  dialog: (page) =>
    page.evaluate(() => {
      const d = document.querySelector('dialog[open]');
      if (!d) return null;
      const input = d.querySelector('input');
      return {
        caption: d.querySelector('.caption').textContent,
        name: document.getElementById(d.getAttribute('aria-labelledby'))?.textContent,
        prompt: d.querySelector('p').textContent,
        value: input?.value ?? null,
        inputMode: input?.inputMode ?? null,
        selected: input ? [input.selectionStart, input.selectionEnd] : null,
        focused: document.activeElement?.tagName === 'INPUT' || document.activeElement?.textContent,
        buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
      };
    }),
  // The words of the visible texts under selector that a line break cuts in
  // two, each as "word in text". Words as the browser's segmenter finds
  // them, a number with the word it counts (２人, ３回) read as one.
  brokenWords: (page, selector) =>
    page.$$eval(selector, (roots) => {
      const segmenter = new Intl.Segmenter('ja', { granularity: 'word' });
      const broken = [];
      for (const root of roots) {
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
          if (!n.parentElement.checkVisibility()) continue;
          const words = [];
          for (const { segment, index } of segmenter.segment(n.data)) {
            const last = words.at(-1);
            if (last && /^[0-9０-９]+$/.test(last.segment) && /^\S/.test(segment)) last.segment += segment;
            else words.push({ segment, index });
          }
          for (const { segment, index } of words) {
            if (segment.trim().length < 2) continue;
            const range = document.createRange();
            range.setStart(n, index);
            range.setEnd(n, index + segment.length);
            const lines = new Set(
              [...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.bottom)),
            );
            if (lines.size > 1) broken.push(`${segment} in ${n.data}`);
          }
        }
      }
      return broken;
    }),
  rect: (page, id) =>
    page.$eval(`#${id}`, (el) => {
      const r = el.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, hidden: el.hidden };
    }),
};

// Types an answer into the open input box (its default text is selected, so
// typing replaces it) and confirms with Enter.
export async function answer(page, text) {
  await page.waitForSelector('dialog[open] input');
  await page.focus('dialog[open] input');
  await page.evaluate(() => document.querySelector('dialog[open] input').select());
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.sendCharacter(text);
  await page.keyboard.press('Enter');
}

// Presses a mode button and gives the answers, one a box, while boxes open.
// Returns the captions of the boxes that opened. Each box opens within the
// handling of the click or key that came before it.
export async function enter(page, button, answers) {
  await page.click(`#Form1-${button}`);
  const asked = [];
  for (const a of answers) {
    const open = await page.$('dialog[open]');
    if (!open) break;
    asked.push((await look.dialog(page)).caption);
    await answer(page, a);
    await page.waitForFunction((d) => !d.isConnected, {}, open);
  }
  return asked;
}
