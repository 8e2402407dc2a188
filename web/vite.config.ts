// Two builds of one page: the site (mode "site": files under any path, a
// service worker for offline use) and numora.html (mode "single": one file
// with the core, font, pictures and cues inlined, for file://).
// Further pages are further entries of `pages`.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { defineConfig, type Plugin } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';

const pages = {
  index: resolve(import.meta.dirname, 'index.html'),
};

// From file:// there is no manifest to install and no file beside the page:
// the manifest link goes and the icon is inlined.
const standAlone = (): Plugin => ({
  name: 'numora-stand-alone',
  transformIndexHtml(html) {
    const icon = readFileSync(resolve(import.meta.dirname, 'generated/public/icon-192.png')).toString('base64');
    return html
      .replace(/\s*<link rel="manifest"[^>]*>/, '')
      .replaceAll('href="./icon-192.png"', `href="data:image/png;base64,${icon}"`);
  },
});

// The core and the font are fetched as the page starts, beside the script,
// not after it has run and laid out the text.
const preload = (): Plugin => ({
  name: 'numora-preload',
  transformIndexHtml: {
    order: 'post',
    handler(_html, ctx) {
      return Object.keys(ctx.bundle ?? {}).flatMap((file) => {
        if (file.endsWith('.wasm')) return [{ tag: 'link', attrs: { rel: 'preload', href: `./${file}`, as: 'fetch', crossorigin: '' }, injectTo: 'head' as const }];
        if (file.endsWith('.woff2')) return [{ tag: 'link', attrs: { rel: 'preload', href: `./${file}`, as: 'font', type: 'font/woff2', crossorigin: '' }, injectTo: 'head' as const }];
        return [];
      });
    },
  },
});

export default defineConfig(({ mode }) => {
  const single = mode === 'single';
  return {
    root: import.meta.dirname,
    base: './',
    publicDir: single ? false : resolve(import.meta.dirname, 'generated/public'),
    define: { __SINGLE_FILE__: JSON.stringify(single) },
    plugins: single ? [standAlone(), viteSingleFile()] : [preload()],
    build: {
      outDir: resolve(import.meta.dirname, 'dist'),
      emptyOutDir: true,
      target: 'es2022',
      assetsInlineLimit: single ? () => true : 4096,
      rollupOptions: { input: single ? pages.index : pages },
    },
  };
});
