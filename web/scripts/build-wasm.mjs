// Compiles C++ of the project to WebAssembly modules with Debian's clang 22
// for wasm32-wasi. clang 22 because the wasm32 C++ libraries of older clang
// releases lack std::from_chars for double, which the answer reading uses.
//
// Each module is a list of sources; the functions it exports are those its
// C interface's header declares with NUMORA_EXPORT (web/module_export.h).
// Add a module by adding an entry. Usage: node scripts/build-wasm.mjs [build dir [out dir [module…]]]
// (default: build/ and <build dir>/web/generated/, every module).
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The sources come from the native build's targets, as CMake lists them in
// <build dir>/web/wasm-sources.json; each module adds its C interface.
export function modules(buildDir) {
  const listed = JSON.parse(readFileSync(join(buildDir, 'web/wasm-sources.json'), 'utf8'));
  const answer = {
    sources: [
      'web/answer_module/answer_wasm.cpp',
      'web/answer_module/chart_wasm.cpp',
      'web/answer_module/class_table_wasm.cpp',
      'web/answer_module/class_wasm.cpp',
      'web/answer_module/module_buffers.cpp',
      'web/answer_module/module_inputs.cpp',
      ...listed.charts,
      ...listed.classData,
      ...listed.engine,
      ...listed.simulation,
    ],
    defines: ['NUMORA_NO_THREADS'],
  };
  return {
    numora: {
      sources: ['web/core_module/numora_wasm.cpp', 'simulation/run_trace_json.cpp', ...listed.simulation],
    },
    // The answer page's engine, run in a Web Worker: the statistics core,
    // single-threaded. Without vectors for browsers that have none (Safari
    // before 16.4), and with 128-bit SIMD, where the race plays its runs four
    // at a time; the page loads the one its browser validates.
    answer,
    'answer-simd': { ...answer, flags: ['-msimd128'] },
  };
}

const compiler = process.env.WASM_CXX || 'clang++-22';
// What both the compiling and the link need.
const targetFlags = ['--target=wasm32-wasi', '--sysroot=/usr', '-O3', '-flto', '-fno-exceptions'];
const linkFlags = [...targetFlags, '-mexec-model=reactor', '-Wl,--strip-all'];
const compileFlags = [
  ...targetFlags,
  '-isystem',
  '/usr/include/wasm32-wasi/c++/v1',
  '-std=c++20',
  '-Wall',
  '-Wextra',
  `-I${root}`,
];

// The headers a module's sources may include: any of the project's.
function newestInput(m) {
  const dirs = [
    'simulation',
    'sound',
    'engine',
    'class_data',
    'chart_description',
    'web/core_module',
    'web/answer_module',
  ];
  const files = [
    ...m.sources.map((s) => join(root, s)),
    join(root, 'web/module_export.h'),
    fileURLToPath(import.meta.url),
  ];
  for (const d of dirs) for (const f of readdirSync(join(root, d))) files.push(join(root, d, f));
  return Math.max(...files.map((f) => statSync(f).mtimeMs));
}

const run = promisify(execFile);
const compilerSays = ({ stdout, stderr }) => process.stderr.write(stdout + stderr);

// Runs the jobs (functions returning promises) at most `width` at a time.
async function bounded(jobs, width) {
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) await jobs[next++]();
  };
  await Promise.all(Array.from({ length: Math.min(width, jobs.length) }, worker));
}

// Compiles the modules `names` into outDir, each unless its output is newer
// than every input: every source of every module at once (as many as the
// processor has cores), each into its own LTO object, then each module
// linked from its objects. Returns each module's file and size, in order.
export async function buildModules(buildDir, names, outDir) {
  const all = modules(buildDir);
  const stale = [];
  const built = names.map((name) => {
    const m = all[name];
    if (!m) throw new Error(`no module ${name}`);
    const out = join(outDir, `${name}.wasm`);
    const fresh = existsSync(out) && statSync(out).mtimeMs > newestInput(m);
    if (!fresh) stale.push({ name, m, out, objects: join(outDir, 'objects', name) });
    return { name, out, fresh };
  });
  const compiles = [];
  for (const { m, objects } of stale) {
    mkdirSync(objects, { recursive: true });
    const own = [...(m.flags ?? []), ...(m.defines ?? []).map((d) => `-D${d}`)];
    m.sources.forEach((s, i) => {
      const object = join(objects, `${i}-${basename(s)}.o`);
      compiles.push(() =>
        run(compiler, [...compileFlags, ...own, '-c', join(root, s), '-o', object]).then(compilerSays),
      );
    });
  }
  await bounded(compiles, availableParallelism());
  await Promise.all(
    stale.map(({ m, out, objects }) =>
      run(compiler, [
        ...linkFlags,
        ...(m.flags ?? []),
        ...m.sources.map((s, i) => join(objects, `${i}-${basename(s)}.o`)),
        '-o',
        out,
      ]).then(compilerSays),
    ),
  );
  return built.map(({ name, out, fresh }) => ({ name, out, bytes: statSync(out).size, fresh }));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [buildDir = join(root, 'build'), outDir = join(buildDir, 'web/generated'), ...names] = process.argv.slice(2);
  for (const { out, bytes } of await buildModules(
    buildDir,
    names.length ? names : Object.keys(modules(buildDir)),
    outDir,
  ))
    console.log(`${out}: ${bytes} bytes`);
}
