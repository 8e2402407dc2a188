// @ts-check
// What the web tests share: where the built pieces lie, and the core's
// TypeScript face compiled for node.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const rootDir = resolve(webDir, '..');
export const buildDir = process.env.NUMORA_BUILD_DIR || join(rootDir, 'build');
// What the site build makes from C++ before vite bundles it.
export const generatedDir = join(buildDir, 'web/generated');

// The run record's header line as the experiment page copies it, cell by cell.
export const runRecordHeader = [
  '２人が動くとき',
  '１人が動くとき',
  '桃太郎 x',
  '桃太郎 y',
  '犬 x',
  '犬 y',
  '秒',
  '終わり方',
  '犬のタイマー回数',
  '桃太郎のタイマー回数',
  '名前',
  'クラス',
  '日付',
  '記録番号',
  '最初に会ったときの犬のタイマー回数',
];
export const wasmPath = process.env.NUMORA_WASM || join(generatedDir, 'numora.wasm');
export const referencePath = join(buildDir, 'web/core_module/numora-web-reference');
export const distDir = join(buildDir, 'web/site');

for (const [what, path] of [
  ['the site', join(distDir, 'index.html')],
  ['the core', wasmPath],
]) {
  if (!existsSync(path)) throw new Error(`${what} is not built (${path}): run make web first`);
}

// A folder in the system's temporary folder for a test's files, removed
// when the test file's process ends (each test file runs in its own).
const scratch = [];
process.on('exit', () => {
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
});
export function scratchDir(name) {
  const dir = mkdtempSync(join(tmpdir(), `numora-${name}-`));
  scratch.push(dir);
  return dir;
}

let coreModule;
export async function coreApi() {
  if (!coreModule) {
    // The page's own module, as vite (vitest, vite-node) loads it.
    coreModule = await import('../src/experiment/core.ts');
  }
  return coreModule;
}

// The core with a clock the test sets: every reading gives core.clock.time,
// and core.clock.readings counts them.
export async function loadCore() {
  const { Core } = await coreApi();
  const clock = { time: 0, readings: 0 };
  const core = await Core.instantiate(readFileSync(wasmPath), () => {
    ++clock.readings;
    return clock.time;
  });
  return Object.assign(core, { clock });
}

// The native answer engine's figures for Momotaro's and the dog's points.
export const nativeAnswer = (momo, dog) =>
  JSON.parse(
    execFileSync(join(buildDir, 'web/answer_module/numora-answer-reference'), {
      input: `figures ${momo.join(' ')} ${dog.join(' ')}\n`,
      encoding: 'utf8',
    }),
  );

// The answer's bars, by their description, carry the native engine's
// meetings per run for these points.
export function assertAnswerShows(label, momo, dog) {
  const f = nativeAnswer(momo, dog);
  assert.ok(label.includes(f.both.meetingsPerRun.toFixed(2)), `${label} lacks ${f.both.meetingsPerRun.toFixed(2)}`);
  assert.ok(label.includes(f.one.meetingsPerRun.toFixed(2)), `${label} lacks ${f.one.meetingsPerRun.toFixed(2)}`);
}

// The desktop's table of typed answers: the text typed into a box, and the
// coordinate stored, or null where the answer is refused.
export const typedAnswers = [
  ['4', 4],
  ['0', 0],
  ['10', 10],
  ['', null],
  ['abc', 0],
  ['   ', 0],
  ['3abc', 3],
  ['1 0', 10],
  ['2.5', 2],
  ['3.5', 4],
  ['9.5', 10],
  ['10.4', null],
  ['-1', null],
  ['-0.4', null],
  ['11', null],
  ['５', 5],
  ['１０', 10],
  ['　３', 3],
  ['２．５', 2],
  ['－１', null],
  ['１１', null],
  ['三', 0],
  ['&HA', 10],
  ['1e2', null],
];

// The middle of the map's cell (x, y) on screen, found from the grid the
// chart names (its data-plot): run in the page, as a function or as a
// WebDriver script's text.
export function mapCellOnScreen(x, y) {
  const map = /** @type {SVGSVGElement} */ (document.querySelector('svg.map'));
  const plot = map.dataset.plot;
  const onScreen = map.getScreenCTM();
  if (plot === undefined || !onScreen) throw new Error('the map is not drawn');
  const [left, top, width, height] = plot.split(' ').map(Number);
  const p = new DOMPoint(left + ((x + 0.5) * width) / 11, top + ((y + 0.5) * height) / 11).matrixTransform(onScreen);
  return [p.x, p.y];
}
