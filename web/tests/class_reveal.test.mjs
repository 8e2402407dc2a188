// The teacher shows the answer through the real class server on 127.0.0.1:
// the student pages of the class hide 「答え合わせ」 (the link and the answer
// screen behind #answer) until the teacher's page shows it, show it at once
// when told, keep the choice across a reload and a lost line, and hide it
// again when the teacher does. A page outside the class is not touched.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { openPage, startBrowser } from './browser.mjs';
import { classServerBuilt, startClassServer } from './class_server.mjs';
import { scratchDir } from './support.mjs';

const data = scratchDir('class-reveal');
let server, klass, chromium, closeChromium;

// What a student sees of the answer: the link, the sentence in its place,
// and whether the answer screen is up.
const seen = (page) =>
  page.evaluate(() => ({
    link: document.getElementById('answer-link').checkVisibility(),
    screen: document.documentElement.classList.contains('answer-screen'),
  }));
const waitForLink = (page, shown) =>
  page.waitForFunction(
    (s) => document.getElementById('answer-link').checkVisibility() === s,
    { timeout: 20000 },
    shown,
  );
const inClass = (page) =>
  page.waitForFunction(() => document.getElementById('class-status').textContent === 'クラスに参加しています', {
    timeout: 20000,
  });

describe('the answer shown by the teacher', { skip: !classServerBuilt && 'numora-class is not built' }, () => {
  before(async () => {
    server = await startClassServer({ data });
    [klass] = server.classes;
    ({ browser: chromium, close: closeChromium } = await startBrowser());
  });
  after(async () => {
    await closeChromium?.();
    await server?.stop();
  });

  it('hides 「答え合わせ」 on the class until the teacher shows it, and again when hidden', async () => {
    const { page: teacher } = await openPage(chromium, klass.teacher, { width: 1280, height: 720 });
    await teacher.waitForSelector('#live-class[data-state=live]');
    assert.equal(await teacher.$eval('#live-answer', (b) => b.getAttribute('aria-pressed')), 'false');

    // A student from the QR code: in the class, 「答え合わせ」 hidden, and
    // the answer's own address does not open it either.
    const { page: student } = await openPage(chromium, klass.join, { width: 1280, height: 720 });
    await inClass(student);
    assert.deepEqual(await seen(student), { link: false, screen: false });
    assert.equal(
      await student.$eval('#answer-later', (p) => p.textContent),
      '「答え合わせ」は、先生が出すまで表示されません。',
    );
    await student.evaluate(() => (location.hash = '#answer'));
    assert.deepEqual(await seen(student), { link: false, screen: false });

    // A page of the same server in a browser that joined no class keeps its link.
    const outside = await chromium.createBrowserContext();
    const { page: stranger } = await openPage(outside, `http://127.0.0.1:${server.port}/`, {
      width: 1024,
      height: 768,
    });
    await stranger.waitForSelector('#class-button');
    assert.deepEqual(await seen(stranger), { link: true, screen: false });

    // The teacher shows it: the student's page shows it at once, and it opens the answer.
    await teacher.bringToFront();
    await teacher.click('#live-answer');
    await teacher.waitForFunction(() => document.getElementById('live-answer').getAttribute('aria-pressed') === 'true');
    await student.bringToFront();
    await waitForLink(student, true);
    assert.equal(await student.$eval('#answer-later', (p) => p.checkVisibility()), false);
    await student.click('#answer-link');
    await student.waitForFunction(() => document.documentElement.classList.contains('answer-screen'));
    await student.evaluate(() => history.back());
    await student.waitForFunction(() => !document.documentElement.classList.contains('answer-screen'));

    // A reload: still shown. The line lost (the server killed) and back: still shown.
    await student.reload();
    await student.waitForSelector('html[data-ready]');
    await inClass(student);
    assert.deepEqual(await seen(student), { link: true, screen: false });
    await server.kill();
    await student.waitForFunction(
      () => document.getElementById('class-status').textContent !== 'クラスに参加しています',
    );
    assert.deepEqual(await seen(student), { link: true, screen: false }, 'kept without the line');
    server = await startClassServer({ data, port: server.port });
    await inClass(student);
    assert.deepEqual(await seen(student), { link: true, screen: false }, 'shown after the restart too');

    // A device that joins now is told in its welcome.
    const { page: late } = await openPage(await chromium.createBrowserContext(), klass.join, {
      width: 390,
      height: 844,
    });
    await inClass(late);
    await waitForLink(late, true);

    // Hidden again by the teacher: on every page of the class.
    await teacher.bringToFront();
    await teacher.waitForSelector('#live-class[data-state=live]', { timeout: 20000 });
    await teacher.click('#live-answer');
    await teacher.waitForFunction(
      () => document.getElementById('live-answer').getAttribute('aria-pressed') === 'false',
    );
    for (const page of [student, late]) {
      await page.bringToFront();
      await waitForLink(page, false);
    }
    await outside.close();
  });
});
