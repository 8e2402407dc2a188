// @ts-check
// One of the page's TypeScript modules bundled by esbuild and imported into
// node, so that the tests and the benchmarks drive the page's own code. The
// bundle lives in a folder of its own only until node has read it.
import { buildSync } from 'esbuild';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

export async function importTypeScript(entry) {
  const dir = mkdtempSync(join(tmpdir(), 'numora-'));
  const out = join(dir, basename(entry).replace(/\.ts$/, '.mjs'));
  try {
    buildSync({ entryPoints: [entry], bundle: true, format: 'esm', platform: 'node', outfile: out, logLevel: 'error' });
    return await import(out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
