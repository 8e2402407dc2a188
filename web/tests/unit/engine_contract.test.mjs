// The one contract across the C++/WebAssembly boundary: each module exports
// exactly the C interface its header declares, and every record the answer
// engine writes is exactly the schema the page checks it against, so that a
// key renamed, dropped or added on either side fails here (and in every
// test that drives the engine through the page's face).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'vitest';
import { fileURLToPath } from 'node:url';
import * as classRecords from '../../src/answer/engine_class_records.ts';
import { mismatchedExports } from '../../src/answer/engine_io.ts';
import * as answerRecords from '../../src/answer/engine_records.ts';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = process.env.NUMORA_BUILD_DIR || join(webDir, '../build');
const generated = join(buildDir, 'web/generated');
const referencePath = join(buildDir, 'web/answer_module/numora-answer-reference');
for (const p of [join(generated, 'answer.wasm'), join(generated, 'numora.wasm'), referencePath])
  if (!existsSync(p)) throw new Error(`${p} is not built: run make web first`);

const hex = (text) => Buffer.from(text, 'utf8').toString('hex') || '-';

// The native reference's answers, one per call; classdata answers in hex.
function native(lines) {
  return execFileSync(referencePath, { input: lines.join('\n') + '\n', encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((l, i) => JSON.parse(lines[i].startsWith('classdata') ? Buffer.from(l, 'hex').toString('utf8') : l));
}

// The names a module's header declares with NUMORA_EXPORT.
function declared(header) {
  return [...readFileSync(join(webDir, header), 'utf8').matchAll(/NUMORA_EXPORT\((\w+)\)\(/g)].map((m) => m[1]).sort();
}

function exported(wasm) {
  return WebAssembly.Module.exports(new WebAssembly.Module(readFileSync(join(generated, wasm))))
    .filter((e) => e.kind === 'function' && e.name !== '_initialize')
    .map((e) => e.name)
    .sort();
}

// Every key of every object in j, as paths; of an array, its first element's.
function keyPaths(j, path = []) {
  if (Array.isArray(j)) return j.length ? keyPaths(j[0], [...path, 0]) : [];
  if (j === null || typeof j !== 'object') return [];
  return Object.keys(j).flatMap((k) => [[...path, k], ...keyPaths(j[k], [...path, k])]);
}

// j with the key at path renamed (the key's own name and a letter more).
function renamed(j, path) {
  if (path.length === 1) return Object.fromEntries(Object.entries(j).map(([k, v]) => [k === path[0] ? `${k}X` : k, v]));
  const copy = Array.isArray(j) ? [...j] : { ...j };
  copy[path[0]] = renamed(j[path[0]], path.slice(1));
  return copy;
}

const classData = (name, input) => `classdata ${name} ${hex(JSON.stringify(input))}`;

// One call of each record, as the native reference makes it, and the
// schema the page checks its answer against.
const records = [
  ['figures 4 4 6 4', 'answerFigures'],
  ['figures 0 0 0 0', 'answerFigures'],
  ['map 4 4', 'mapFigures'],
  ['race 0 1 0 300 4 4 6 4', 'raceSlice'],
  ['watch 0 1 0 2 5000 0 4 4 6 4', 'watchedSlice'],
  ['share 4 4 6 4', 'pairedShare'],
  ['ticks 0 9.44 5 0', 'ticks'],
  ['chartsources', 'chartSources'],
  ['mappoint -1 -1', 'mapPoint'],
  ['limits', 'classLimits'],
  [`class ${hex('２人が動くとき,１人が動くとき\n3,4\n5,\n')} -1 -1 0`, 'classTable'],
  [`class ${hex('a,b\n3,x\n')} 0 1 1`, 'classTable'],
  [`cell ${hex('１２')}`, 'countCell'],
  [`cell ${hex('多い')}`, 'countCell'],
  [`kind ${hex('3,4')}`, 'fileKind'],
  [`paste 0 0 ${hex('5\t6\n7\t8')} 1 2`, 'pastedRows'],
  [`take ${hex('')} 0 1 2`, 'takenRuns'],
  [`kept ${hex('{"rowCount":2,"rows":[[1,2],[null,3]],"savedCount":0,"saved":[]}')}`, 'keptClass'],
  ['classmeans 3 4 -1 5 2 -1', 'classMeans'],
  [
    classData('class_runs_check', {
      runs: [
        { mode: 'both', meetings: 9 },
        { mode: 'one', meetings: 400 },
      ],
      rules: { momo: [4, 4], dog: [6, 4] },
    }),
    'checkedRuns',
  ],
  [classData('class_name', { name: '３年２組', day: '2027-01-04' }), 'className'],
];

describe('the contract between the engine and the page', () => {
  it('exports from each module exactly the C interface its header declares', () => {
    assert.deepEqual(exported('answer.wasm'), declared('answer_module/answer_module.h'));
    assert.deepEqual(exported('answer-simd.wasm'), declared('answer_module/answer_module.h'));
    assert.deepEqual(exported('numora.wasm'), declared('core_module/numora_module.h'));
    const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(join(generated, 'answer.wasm'))), {
      wasi_snapshot_preview1: { fd_write: () => 52, fd_seek: () => 52, fd_close: () => 52 },
    });
    assert.deepEqual(mismatchedExports(instance.exports), []);
    // A function the page calls with another number of arguments is refused.
    assert.deepEqual(mismatchedExports({ ...instance.exports, answer_map: (x) => x }), ['answer_map/2']);
  });

  it('finds every record the native engine writes to be exactly its schema, and none with a key renamed', () => {
    const schemas = { ...answerRecords, ...classRecords };
    const answers = native(records.map(([call]) => call));
    let keys = 0;
    records.forEach(([call, name], i) => {
      const schema = schemas[name];
      assert.ok(schema, name);
      const got = schema.safeParse(answers[i]);
      assert.ok(got.success, `${call}: ${got.error?.message}`);
      assert.deepEqual(got.data, answers[i], call);
      for (const path of keyPaths(answers[i])) {
        assert.equal(schema.safeParse(renamed(answers[i], path)).success, false, `${call}: ${path.join('.')} renamed`);
        ++keys;
      }
    });
    // The table reaches into every record's nested objects.
    assert.ok(keys > 150, `${keys} keys`);
  });
});
