// Two builds of one page: the site (mode "site": files under any path, a
// service worker for offline use) and numora.html (mode "single": one file
// with the core, font, pictures and cues inlined, for file://).
// Further pages are further entries of `pages`.
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';

const pages = {
  index: resolve(import.meta.dirname, 'index.html'),
};

export default defineConfig(({ mode }) => {
  const single = mode === 'single';
  return {
    root: import.meta.dirname,
    base: './',
    publicDir: single ? false : resolve(import.meta.dirname, 'generated/public'),
    define: { __SINGLE_FILE__: JSON.stringify(single) },
    plugins: single ? [viteSingleFile()] : [],
    build: {
      outDir: resolve(import.meta.dirname, 'dist'),
      emptyOutDir: true,
      target: 'es2022',
      assetsInlineLimit: single ? () => true : 4096,
      rollupOptions: { input: single ? pages.index : pages },
    },
  };
});
