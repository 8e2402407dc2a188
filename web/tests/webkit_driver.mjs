// @ts-check
// Debian's WebKitWebDriver driving its MiniBrowser (the engine of every
// browser on an iPad) under a virtual X display, spoken to in plain
// WebDriver over HTTP: one session, started by startWebKit and ended by its
// close.
import { spawn } from 'node:child_process';

import { sleep } from './browser.mjs';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

async function free() {
  const { createServer } = await import('node:net');
  return new Promise((ok) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const p = /** @type {import('node:net').AddressInfo} */ (s.address()).port;
      s.close(() => ok(p));
    });
  });
}

export async function startWebKit() {
  const children = [];
  let display = process.env.DISPLAY;
  if (!display) {
    // The server picks a free display and says which: other tests start
    // screens of their own at the same time.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    children.push(xvfb);
    const told = /** @type {import('node:stream').Readable} */ (xvfb.stdio[3]);
    display = await new Promise((resolve, reject) => {
      let said = '';
      told.on('data', (d) => {
        said += d;
        if (said.includes('\n')) resolve(`:${said.trim()}`);
      });
      xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
  }
  const port = await free();
  children.push(
    spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } }),
  );
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch {
      await sleep(100);
    }
  }
  const call = async (method, path, body) => {
    const r = await fetch(`${base}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body && JSON.stringify(body),
    });
    const json = await r.json();
    if (!r.ok) throw new Error(`${method} ${path}: ${JSON.stringify(json.value)}`);
    return json.value;
  };
  const { sessionId: session } = await call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      },
    },
  });
  const run = (script, ...args) => call('POST', `/session/${session}/execute/sync`, { script, args });
  const find = async (css) =>
    Object.values(await call('POST', `/session/${session}/element`, { using: 'css selector', value: css }))[0];
  return {
    session,
    call,
    run,
    find,
    click: async (css) => call('POST', `/session/${session}/element/${await find(css)}/click`, {}),
    type: async (css, text) => call('POST', `/session/${session}/element/${await find(css)}/value`, { text }),
    go: (url) => call('POST', `/session/${session}/url`, { url }),
    // A busy machine (other tests run beside this one) can take long to draw.
    until: async (script, ms = 30000) => {
      const end = Date.now() + ms;
      while (Date.now() < end) {
        if (await run(script)) return;
        await sleep(100);
      }
      throw new Error(`timed out: ${script}`);
    },
    async close() {
      await call('DELETE', `/session/${session}`).catch(() => {});
      for (const c of children.reverse()) c.kill();
    },
  };
}
