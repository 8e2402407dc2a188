// One of the page's TypeScript modules bundled by esbuild and imported into
// node, so that the tests and the benchmarks drive the page's own code.
import { buildSync } from 'esbuild';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

export async function importTypeScript(entry) {
  const out = join(mkdtempSync(join(tmpdir(), 'numora-')), basename(entry).replace(/\.ts$/, '.mjs'));
  buildSync({ entryPoints: [entry], bundle: true, format: 'esm', platform: 'node', outfile: out, logLevel: 'error' });
  return import(out);
}
