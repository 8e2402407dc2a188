// Compiles C++ of the project to WebAssembly modules with Debian's clang 22
// for wasm32-wasi. clang 22 because the wasm32 C++ libraries of older clang
// releases lack std::from_chars for double, which the answer reading uses.
//
// Each module is a list of sources and the functions it exports; add a module
// by adding an entry. Usage: node scripts/build-wasm.mjs [build dir [out dir [module…]]]
// (default: build/ and <build dir>/web/generated/, every module).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The sources come from the native build's targets, as CMake lists them in
// <build dir>/web/wasm-sources.json; each module adds its C interface.
export function modules(buildDir) {
  const listed = JSON.parse(readFileSync(join(buildDir, 'web/wasm-sources.json'), 'utf8'));
  const answer = {
    sources: [
      'web/answer_module/answer_wasm.cpp',
      'web/answer_module/class_wasm.cpp',
      ...listed.charts,
      ...listed.classData,
      ...listed.engine,
      ...listed.simulation,
    ],
    defines: ['NUMORA_NO_THREADS'],
    exports: [
      'answer_out',
      'answer_out_size',
      'answer_figures',
      'answer_map',
      'answer_race',
      'answer_race_watch',
      'answer_ticks',
      'answer_chart_sources',
      'answer_chart_words',
      'answer_chart_bars',
      'answer_chart_map',
      'answer_chart_map_point',
      'answer_race_tally',
      'answer_paired_share',
      'answer_map_keep',
      'answer_class_means',
      'answer_chart_histogram',
      'answer_chart_class',
      'answer_chart_handout',
      'answer_class_limits',
      'answer_input',
      'answer_class_table',
      'answer_count_cell',
      'answer_class_file_kind',
      'answer_class_file',
      'answer_class_paste',
      'answer_class_take',
      'answer_kept_class',
      'answer_class_runs_read',
      'answer_class_runs_check',
      'answer_class_runs_paste',
      'answer_class_runs_take',
      'answer_class_runs_file',
      'answer_class_name',
      'answer_class_store_read',
      'answer_class_store_write',
      'answer_class_flag_sources',
      'answer_meetings_distribution',
      'answer_mean_spread',
    ],
  };
  return {
    numora: {
      sources: ['web/core_module/numora_wasm.cpp', 'simulation/run_trace_json.cpp', ...listed.simulation],
      exports: [
        'numora_out',
        'numora_out_size',
        'numora_input',
        'numora_load',
        'numora_entry_begin',
        'numora_entry_answer',
        'numora_question',
        'numora_start',
        'numora_stop',
        'numora_tick',
        'numora_state',
        'numora_play_runs',
        'numora_run_record',
        'numora_run_record_header',
        'numora_record_owner',
        'numora_running_mode',
        'numora_run_trace',
        'numora_run_mode',
      ],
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
const flags = [
  '--target=wasm32-wasi',
  '--sysroot=/usr',
  '-isystem',
  '/usr/include/wasm32-wasi/c++/v1',
  '-std=c++20',
  '-O3',
  '-flto',
  '-fno-exceptions',
  '-mexec-model=reactor',
  '-Wall',
  '-Wextra',
  `-I${root}`,
  '-Wl,--strip-all',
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
  const files = [...m.sources.map((s) => join(root, s)), fileURLToPath(import.meta.url)];
  for (const d of dirs) for (const f of readdirSync(join(root, d))) files.push(join(root, d, f));
  return Math.max(...files.map((f) => statSync(f).mtimeMs));
}

// Compiles module `name` into outDir unless its output is newer than every input.
export function buildModule(buildDir, name, outDir) {
  const m = modules(buildDir)[name];
  if (!m) throw new Error(`no module ${name}`);
  mkdirSync(outDir, { recursive: true });
  const out = join(outDir, `${name}.wasm`);
  if (existsSync(out) && statSync(out).mtimeMs > newestInput(m))
    return { out, bytes: statSync(out).size, fresh: false };
  const args = [
    ...flags,
    ...(m.flags ?? []),
    ...(m.defines ?? []).map((d) => `-D${d}`),
    ...m.exports.map((e) => `-Wl,--export=${e}`),
    ...m.sources.map((s) => join(root, s)),
    '-o',
    out,
  ];
  execFileSync(compiler, args, { stdio: 'inherit' });
  return { out, bytes: statSync(out).size };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [buildDir = join(root, 'build'), outDir = join(buildDir, 'web/generated'), ...names] = process.argv.slice(2);
  for (const name of names.length ? names : Object.keys(modules(buildDir))) {
    const { out, bytes } = buildModule(buildDir, name, outDir);
    console.log(`${out}: ${bytes} bytes`);
  }
}
