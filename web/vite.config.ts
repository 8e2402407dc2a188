// Two builds of one page: the site (mode "site": files under any path, a
// service worker for offline use) and numora.html (mode "single": one file
// with the core, font, pictures and cues inlined, for file://, the answer
// with its engine and workers a second screen of it).
// Further pages are further entries of `pages`. vitest runs the unit tests
// (tests/unit) through this same configuration.
/// <reference types="vitest/config" />
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';

const here = dirname(fileURLToPath(import.meta.url));
// Everything vite reads that the build makes (the core, the layout, the
// texts, the cues, pictures, font and icons: scripts/build.mjs writes them
// into <build dir>/web/generated, imported as @generated/…) and the site it
// writes lie in the build tree, so that no two builds share a file.
const buildDir = resolve(process.env.NUMORA_BUILD_DIR ?? resolve(here, '../build'));
const generated = resolve(buildDir, 'web/generated');

const pages = {
  index: resolve(here, 'index.html'),
  answer: resolve(here, 'answer.html'),
};

// From file:// there is no manifest to install and no file beside the page:
// the manifest link goes and the icons are inlined.
const standAlone = (): Plugin => ({
  name: 'numora-stand-alone',
  transformIndexHtml(html) {
    const inline = (file: string) =>
      `href="data:image/png;base64,${readFileSync(resolve(generated, 'public', file)).toString('base64')}"`;
    return html
      .replace(/\s*<link rel="manifest"[^>]*>/, '')
      .replaceAll('href="./icon-192.png"', inline('icon-192.png'))
      .replaceAll('href="./apple-touch-icon.png"', inline('apple-touch-icon.png'));
  },
});

// The experiment's page holds both screens' style sheets in one document: each rule of
// the answer's applies only under <html class="answer-screen">, each of the
// experiment's only without it. The rules of a sheet that select the same
// element all gain the same weight, so they still cascade as written.
const screenScope = () => {
  const done = new WeakSet();
  const scoped = (selector: string, answer: boolean) => {
    const root = answer ? '.answer-screen' : ':not(.answer-screen)';
    const m = /^(:root|html)\b(.*)$/.exec(selector);
    if (m) return `${m[1]}${root}${m[2]}`;
    return answer ? `.answer-screen ${selector}` : `html:not(.answer-screen) ${selector}`;
  };
  return {
    postcssPlugin: 'numora-screen-scope',
    Rule(rule: {
      selectors: string[];
      source?: { input: { file?: string } };
      parent?: { type: string; name?: string };
    }) {
      const file = (rule.source?.input.file ?? '').split('\\').join('/');
      const sheet = file.endsWith('/src/answer/answer.css')
        ? 'answer'
        : file.endsWith('/src/experiment/style.css')
          ? 'experiment'
          : null;
      if (!sheet || done.has(rule) || (rule.parent?.type === 'atrule' && /keyframes$/.test(rule.parent.name ?? '')))
        return;
      done.add(rule);
      rule.selectors = rule.selectors.map((s) => scoped(s, sheet === 'answer'));
    },
  };
};

// The core and the font are fetched as the page starts, beside the script,
// not after it has run and laid out the text. The answer's engine comes in
// two builds, of which a browser runs one (with or without SIMD), known only
// when the page's script asks the browser: the answer page fetches it from
// its script, first thing, and preloads neither. The experiment's page
// loads it only when its answer screen first shows. The links follow the
// files' names, not the order the bundle happens to list them in, so that
// the same sources give the same page and the same service worker version.
const preload = (): Plugin => ({
  name: 'numora-preload',
  transformIndexHtml: {
    order: 'post',
    handler(_html, ctx) {
      const engine = ctx.filename.endsWith('answer.html') ? /^$/ : /(^|\/)numora[-.][^/]*\.wasm$/;
      const files = Object.keys(ctx.bundle ?? {}).sort();
      return files.flatMap((file) => {
        if (engine.test(file))
          return [
            {
              tag: 'link',
              attrs: { rel: 'preload', href: `./${file}`, as: 'fetch', crossorigin: '' },
              injectTo: 'head' as const,
            },
          ];
        if (file.endsWith('.woff2'))
          return [
            {
              tag: 'link',
              attrs: { rel: 'preload', href: `./${file}`, as: 'font', type: 'font/woff2', crossorigin: '' },
              injectTo: 'head' as const,
            },
          ];
        return [];
      });
    },
  },
});

export default defineConfig(({ mode }) => {
  const single = mode === 'single';
  return {
    root: here,
    base: './',
    publicDir: single ? false : resolve(generated, 'public'),
    define: { __SINGLE_FILE__: JSON.stringify(single) },
    plugins: single ? [standAlone(), viteSingleFile()] : [preload()],
    css: { postcss: { plugins: [screenScope()] } },
    // In the single file a worker's code is inlined too, started from a blob:
    // a classic script, since Chromium refuses a module worker from a blob
    // made by a file:// page.
    resolve: {
      alias: [
        { find: /^@generated\//, replacement: `${generated}/` },
        ...(single ? [{ find: /^(.*)\?worker$/, replacement: '$1?worker&inline' }] : []),
      ],
    },
    worker: { format: single ? 'iife' : 'es' },
    // What vite and vitest keep between runs stays in the build tree too.
    cacheDir: resolve(buildDir, 'web/vite-cache'),
    // The page's own modules without a browser: tests/unit drives them in
    // node against their WebAssembly and the native builds, and the two
    // load tests play the page's core against the class server; one file a
    // ctest test. A whole table of cases against the native build takes
    // longer than vitest's default of five seconds; ctest's timeout bounds it.
    test: {
      include: ['tests/unit/**/*.test.mjs', 'tests/class_load.test.mjs', 'tests/class_school_load.test.mjs'],
      // In threads of one process, whose coverage c8 reads (make
      // coverage-web), not in forked processes that exit without writing it.
      pool: 'threads',
      testTimeout: 0,
      hookTimeout: 0,
    },
    build: {
      outDir: resolve(buildDir, 'web/site'),
      emptyOutDir: true,
      target: 'es2022',
      assetsInlineLimit: single ? () => true : 4096,
      rollupOptions: { input: single ? pages.index : pages },
    },
  };
});
