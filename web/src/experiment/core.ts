// The experiment's core, compiled from the desktop program's C++ to
// WebAssembly, behind a typed face. Everything the page shows comes out of
// these calls as control operations; the page applies them and decides
// nothing (see web/core_module/numora_wasm.cpp for the wire format).

import { startReactor } from '../shared/wasm';

export type Op =
  | { kind: 'text'; control: string; text: string }
  | { kind: 'enable' | 'disable' | 'show' | 'hide'; control: string }
  | { kind: 'move'; control: string; x: number; y: number }
  | { kind: 'cue'; file: string };

export interface Question {
  prompt: string;
  title: string;
  defaultText: string;
}

export interface RunMode {
  state: 'placed' | 'running';
  name: string; // the mode button's caption
  momo: [number, number];
  dog: [number, number];
}

// The entry's progress: the operations to apply now and the question to ask
// next (0 to 3), or null once the entry has ended.
export interface EntryStep {
  ops: Op[];
  question: number | null;
}

interface Exports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  numora_out(): number;
  numora_out_size(): number;
  numora_input(size: number): number;
  numora_load(seedHigh: number, seedLow: number): void;
  numora_entry_begin(mode: number): number;
  numora_entry_answer(): number;
  numora_question(i: number): void;
  numora_start(): void;
  numora_stop(): void;
  numora_tick(timer: number): void;
  numora_state(): void;
  numora_run_record(): void;
  numora_run_record_header(): void;
  numora_running_mode(): void;
  numora_run_trace(): void;
  numora_run_mode(): void;
  numora_play_runs(
    seedHigh: number,
    seedLow: number,
    startTime: number,
    mode: number,
    momoX: number,
    momoY: number,
    dogX: number,
    dogY: number,
    runs: number,
  ): number;
}

const decoder = new TextDecoder();
const encoder = new TextEncoder();

export function parseOps(text: string): Op[] {
  const ops: Op[] = [];
  for (const line of text.split('\n')) {
    if (!line) continue;
    const f = line.split('\t');
    switch (f[0]) {
      case 'text':
        ops.push({ kind: 'text', control: f[1], text: f.slice(2).join('\t') });
        break;
      case 'move':
        ops.push({ kind: 'move', control: f[1], x: Number(f[2]), y: Number(f[3]) });
        break;
      case 'cue':
        ops.push({ kind: 'cue', file: f[1] });
        break;
      case 'enable':
      case 'disable':
      case 'show':
      case 'hide':
        ops.push({ kind: f[0], control: f[1] });
        break;
      default:
        throw new Error(`unknown operation: ${line}`);
    }
  }
  return ops;
}

export class Core {
  private constructor(private readonly x: Exports) {}

  // clock is read each time a handler reads the time of day: seconds since
  // local midnight.
  static async instantiate(bytes: BufferSource, clock: () => number = () => timeOfDay()): Promise<Core> {
    return new Core(await startReactor<Exports>(bytes, { numora_time_of_day: clock }));
  }

  private out(): string {
    const at = this.x.numora_out();
    const size = this.x.numora_out_size();
    return decoder.decode(new Uint8Array(this.x.memory.buffer, at, size));
  }

  private ops(): Op[] {
    return parseOps(this.out());
  }

  // Starts the program with a 64-bit seed given as two 32-bit halves.
  load(seedHigh: number, seedLow: number): Op[] {
    this.x.numora_load(seedHigh >>> 0, seedLow >>> 0);
    return this.ops();
  }

  // mode 1: both walk ("２人が動くとき"); -1: only the dog ("１人が動くとき").
  entryBegin(mode: 1 | -1): EntryStep {
    const q = this.x.numora_entry_begin(mode);
    return { ops: this.ops(), question: q < 0 ? null : q };
  }

  // The answer typed into the pending box; a cancelled box answers ''.
  entryAnswer(text: string): EntryStep {
    const bytes = encoder.encode(text);
    const at = this.x.numora_input(bytes.length);
    new Uint8Array(this.x.memory.buffer, at, bytes.length).set(bytes);
    const q = this.x.numora_entry_answer();
    return { ops: this.ops(), question: q < 0 ? null : q };
  }

  question(i: number): Question {
    this.x.numora_question(i);
    const [prompt, title, defaultText] = this.out().split('\t');
    return { prompt, title, defaultText };
  }

  // スタート, at the clock's time.
  start(): Op[] {
    this.x.numora_start();
    return this.ops();
  }

  stop(): Op[] {
    this.x.numora_stop();
    return this.ops();
  }

  // One tick of Timer1 or Timer2; it reads the clock twice (its tick time,
  // then its reseed).
  tick(timer: 1 | 2): Op[] {
    this.x.numora_tick(timer);
    return this.ops();
  }

  // The record of a run that the latest call ended, as one row of cells
  // separated by tabs (the form runRecordHeader names); null when no run
  // ended.
  takeRunRecord(): string | null {
    this.x.numora_run_record();
    return this.out() || null;
  }

  // The trace of the latest run as JSON text (docs/class-protocol.md), once
  // the run has ended: what the class server plays again; null before.
  runTrace(): string | null {
    this.x.numora_run_trace();
    return this.out() || null;
  }

  // The names of a record's cells.
  runRecordHeader(): string[] {
    this.x.numora_run_record_header();
    return this.out().split('\t');
  }

  // The name of the mode of the run on now; '' while none is.
  runningMode(): string {
    this.x.numora_running_mode();
    return this.out();
  }

  // The run the form is set for: placed (スタート starts it) as soon as the
  // entry is accepted, or running; null while neither is.
  runMode(): RunMode | null {
    this.x.numora_run_mode();
    const f = this.out().split('\t');
    if (f.length !== 6 || (f[0] !== 'placed' && f[0] !== 'running')) return null;
    const [mx, my, dx, dy] = f.slice(2).map(Number);
    return { state: f[0], name: f[1], momo: [mx, my], dog: [dx, dy] };
  }

  // The state record's fields in order (times as the bits of their floats),
  // then the latest answer.
  state(): string[] {
    this.x.numora_state();
    return this.out().split('\t');
  }

  playRuns(
    seedHigh: number,
    seedLow: number,
    startTime: number,
    mode: 1 | -1,
    momo: [number, number],
    dog: [number, number],
    runs: number,
  ): number {
    return this.x.numora_play_runs(
      seedHigh >>> 0,
      seedLow >>> 0,
      startTime,
      mode,
      momo[0],
      momo[1],
      dog[0],
      dog[1],
      runs,
    );
  }
}

// Seconds since local midnight, with fractions: the clock the desktop reads.
export function timeOfDay(now: Date = new Date()): number {
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  return (now.getTime() - midnight.getTime()) / 1000;
}
