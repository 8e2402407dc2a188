// @ts-check
// Builds the web site into <build dir>/web/site/ and the single file
// site/numora.html.
//
//   node scripts/build.mjs [build dir]      (default: ../build)
//
// The build dir holds what CMake builds first: the desktop program's cue
// WAVs (pinpon.wav, endpinpon.wav, logoff.wav) and tools/layout-json (the
// windows' layout table). Everything the page takes from C++ is made here,
// into <build dir>/web/generated/ (the pages import it as @generated/…),
// before vite bundles it: the source tree gets no file, and two build dirs
// share none.
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { createHash } from 'node:crypto';
import { build } from 'vite';

import { buildModules, modules } from './build-wasm.mjs';
import { labTexts } from './lab-texts.mjs';
import { framed, png, readXpm } from './xpm-png.mjs';

const here = dirname(fileURLToPath(import.meta.url));

const web = resolve(here, '..');
const root = resolve(web, '..');
const buildDir = resolve(process.argv[2] || join(root, 'build'));
const generated = join(buildDir, 'web/generated');
const dist = join(buildDir, 'web/site');
process.env.NUMORA_BUILD_DIR = buildDir;
const fontFile = '/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf';
const fontLicence = '/usr/share/doc/fonts-ipafont-gothic/copyright';

function step(what, f) {
  const t0 = Date.now();
  f();
  console.log(`${what} (${Date.now() - t0} ms)`);
}

mkdirSync(generated, { recursive: true });

{
  const t0 = Date.now();
  for (const { name, fresh } of await buildModules(buildDir, Object.keys(modules(buildDir)), generated))
    if (!fresh) console.log(`core: ${name}.wasm (${Date.now() - t0} ms, the modules at once)`);
}

// The answer page speaks with numora-lab's own words, and the few only
// the page has (web/numora-web_ja.ts, a Qt translation file kept by hand).
step('texts: lab-texts.json', () => {
  const texts = labTexts([
    join(root, 'lab/numora-lab_ja.ts'),
    join(root, 'charts/numora-charts_ja.ts'),
    join(root, 'web/numora-web_ja.ts'),
  ]);
  writeFileSync(join(generated, 'lab-texts.json'), JSON.stringify(texts));
});

let layout;
step('layout: layout.json', () => {
  const tool = process.env.NUMORA_LAYOUT_JSON || join(buildDir, 'tools/layout-json');
  const json = execFileSync(tool, { encoding: 'utf8' });
  layout = JSON.parse(json);
  writeFileSync(join(generated, 'layout.json'), json);
});

step('cues: pinpon.wav, endpinpon.wav, logoff.wav', () => {
  for (const cue of ['pinpon.wav', 'endpinpon.wav', 'logoff.wav'])
    copyFileSync(join(buildDir, cue), join(generated, cue));
});

// What the site serves as it stands: the manifest, its icons, the font's
// licence.
const publicDir = join(generated, 'public');
rmSync(publicDir, { recursive: true, force: true });
mkdirSync(publicDir, { recursive: true });
for (const f of readdirSync(join(web, 'public'))) copyFileSync(join(web, 'public', f), join(publicDir, f));

step('walkers and icons', () => {
  const background = [192, 192, 192, 255];
  for (const name of ['dog', 'momotaro']) {
    writeFileSync(join(generated, `${name}.png`), png(readXpm(join(root, `resources/${name}.xpm`))));
  }
  const dog = readXpm(join(root, 'resources/dog.xpm'));
  writeFileSync(join(publicDir, 'icon-192.png'), png(framed(dog, 5, 192, background)));
  writeFileSync(join(publicDir, 'icon-512.png'), png(framed(dog, 14, 512, background)));
  // A home screen's mask may keep only the circle of 80 % of the icon: the
  // dog (34 pixels square, 8 times) lies inside it.
  writeFileSync(join(publicDir, 'icon-maskable-512.png'), png(framed(dog, 8, 512, background)));
  // iOS and iPadOS take 180 × 180 and round the corners themselves.
  writeFileSync(join(publicDir, 'apple-touch-icon.png'), png(framed(dog, 4, 180, background)));
});

// Every character either screen, the dialogs or the ended page can show:
// the layout's texts and the problem text, the page's own texts (its
// sources), printable ASCII and the full-width forms a typed answer may use.
step('font: numora-gothic.woff2', () => {
  const chars = new Set();
  const add = (s) => {
    for (const c of s) chars.add(c);
  };
  add(JSON.stringify(layout));
  const sources = (dir) =>
    readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
      e.isDirectory() ? sources(join(dir, e.name)) : [join(dir, e.name)],
    );
  for (const f of [
    ...sources(join(web, 'src')),
    join(web, 'index.html'),
    join(web, 'answer.html'),
    join(generated, 'lab-texts.json'),
  ])
    add(readFileSync(f, 'utf8'));
  for (const f of ['simulation/run_control.cpp', 'simulation/readouts.cpp']) add(readFileSync(join(root, f), 'utf8'));
  for (let c = 0x20; c < 0x7f; ++c) chars.add(String.fromCodePoint(c));
  for (let c = 0xff01; c <= 0xff5e; ++c) chars.add(String.fromCodePoint(c));
  chars.add('\u3000');
  const unicodes = [...chars]
    .map((c) => c.codePointAt(0))
    .filter((c) => c >= 0x20)
    .map((c) => c.toString(16))
    .join(',');
  execFileSync(
    'pyftsubset',
    [
      fontFile,
      `--unicodes=${unicodes}`,
      '--flavor=woff2',
      '--layout-features=*',
      '--name-IDs=*',
      `--output-file=${join(generated, 'numora-gothic.woff2')}`,
    ],
    { stdio: 'inherit' },
  );
  copyFileSync(fontLicence, join(publicDir, 'IPA_Font_License.txt'));
});

// The service worker caches every file of the site under one version, so the
// whole site works offline after the first visit.
function writeServiceWorker() {
  const files = [];
  const walk = (dir) => {
    for (const e of readdirSync(dir, { withFileTypes: true })) {
      const p = join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (e.name !== 'sw.js') files.push(relative(dist, p).split('\\').join('/'));
    }
  };
  walk(dist);
  files.sort();
  const hash = createHash('sha256');
  for (const f of files) hash.update(f).update(readFileSync(join(dist, f)));
  const template = readFileSync(join(web, 'src/sw.template.js'), 'utf8');
  writeFileSync(
    join(dist, 'sw.js'),
    template
      .replace('__VERSION__', hash.digest('hex').slice(0, 16))
      .replace('__FILES__', JSON.stringify(['./', ...files])),
  );
}

// The pages' types, checked strictly, now that the generated JSON they import
// is there: web/tsconfig.json with @generated/… pointing into this build dir,
// and vite's types taken from the source tree's packages, which a build dir
// outside it cannot find by itself.
step('types: tsc --noEmit', () => {
  const tsconfig = join(buildDir, 'web/tsconfig.json');
  const config = {
    extends: join(web, 'tsconfig.json'),
    compilerOptions: {
      paths: { '@generated/*': ['./generated/*'] },
      types: [join(web, 'node_modules/vite/client')],
    },
  };
  writeFileSync(tsconfig, `${JSON.stringify(config, null, 2)}\n`);
  execFileSync(process.execPath, [join(web, 'node_modules/typescript/bin/tsc'), '--noEmit', '-p', tsconfig], {
    stdio: 'inherit',
  });
});

rmSync(dist, { recursive: true, force: true });
await build({ configFile: join(web, 'vite.config.ts'), mode: 'site', logLevel: 'warn' });
const single = join(generated, 'single');
await build({ configFile: join(web, 'vite.config.ts'), mode: 'single', logLevel: 'warn', build: { outDir: single } });
copyFileSync(join(single, 'index.html'), join(dist, 'numora.html'));
rmSync(single, { recursive: true, force: true });
// Last, so that numora.html is in the cache too.
step('service worker: sw.js', writeServiceWorker);

const sizes = readdirSync(dist, { recursive: true, encoding: 'utf8' })
  .filter((f) => statSync(join(dist, f)).isFile())
  .map((f) => `${f} ${statSync(join(dist, f)).size}`);
console.log(sizes.join('\n'));
