// The class's runs as data, through the answer module's class functions
// (web/answer_module/class_wasm.cpp): every reading, paste, check, figure
// and file of runs is the plain C++ the lab calls. Each call hands JSON in
// and reads JSON (or a file's bytes) back; this only forwards.
import { startReactor } from '../../shared/wasm';
import type { ClassTable, ClassTableError, CountColumns } from '../engine';

// One run of the class with every field its record or file gave; null or
// '' where it is not known.
export interface ClassRun {
  mode: 'both' | 'one';
  meetings: number;
  who: string;
  momo: [number, number] | null;
  dog: [number, number] | null;
  seconds: number | null;
  finished: boolean | null;
  dogTicks: number | null;
  momoTicks: number | null;
  className: string;
  day: string;
  id: string;
  included: boolean;
  firstMeetingTicks?: number; // the dog's ticks at the first meeting, where the record keeps it
}

// A run's flag: which, and why as an English source with its arguments.
export interface RunFlag {
  flag: 'stopped' | 'otherStart' | 'missingTicks' | 'implausible';
  reason: string;
  args: string[];
}
export interface RunCheck {
  flags: RunFlag[];
  counted: boolean;
}

export interface ModeFigures {
  counted: number;
  leftOut: number;
  mean: number | null;
  counts: number[];
}
export interface ClassFigures {
  both: ModeFigures;
  one: ModeFigures;
  flagged: number;
  included: number;
}

export type RunsFormat = 'counts' | 'record' | 'classFile';

// A text read as runs: the runs, or why not (as a table's reading says it).
export interface ReadRuns {
  error: ClassTableError;
  runs: ClassRun[];
  format: RunsFormat;
  repeatedHeaders: number;
  class: { name: string; day: string };
  line: number;
  cell: string;
  shownCell: string;
  table: ClassTable;
}

export interface PastedRuns {
  outcome:
    | 'added'
    | 'replaced'
    | 'alreadyInTable'
    | 'nothingToPaste'
    | 'badCell'
    | 'tooManyRows'
    | 'needsColumns'
    | 'unclosedQuote'
    | 'unreadable';
  runs: ClassRun[];
  added: number;
  alreadyThere: number;
  removed: number;
  read: ReadRuns;
}

export interface TakenRuns {
  outcome: 'taken' | 'alreadyTaken' | 'noRuns' | 'badRecord' | 'tooManyRows';
  runs: ClassRun[];
  added: number;
  alreadyTaken: number;
}

// The class module's calls that read their input as JSON.
type RunsCall =
  | 'answer_class_runs_read'
  | 'answer_class_runs_check'
  | 'answer_class_runs_paste'
  | 'answer_class_runs_take'
  | 'answer_class_runs_file';

interface Exports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  answer_out(): number;
  answer_out_size(): number;
  answer_input(size: number): number;
  answer_class_runs_read(size: number): void;
  answer_class_runs_check(size: number): void;
  answer_class_runs_paste(size: number): void;
  answer_class_runs_take(size: number): void;
  answer_class_runs_file(size: number): void;
}

type Points = [[number, number], [number, number]];

export class ClassEngine {
  private constructor(private readonly x: Exports) {}

  static async instantiate(module: BufferSource | WebAssembly.Module): Promise<ClassEngine> {
    return new ClassEngine(await startReactor<Exports>(module));
  }

  private output(): Uint8Array {
    return new Uint8Array(this.x.memory.buffer, this.x.answer_out(), this.x.answer_out_size());
  }
  private call(fn: RunsCall, input: unknown): void {
    const bytes = new TextEncoder().encode(JSON.stringify(input));
    const at = this.x.answer_input(bytes.length);
    new Uint8Array(this.x.memory.buffer, at, bytes.length).set(bytes);
    this.x[fn](bytes.length);
  }
  private json(fn: RunsCall, input: unknown): unknown {
    this.call(fn, input);
    return JSON.parse(new TextDecoder().decode(this.output()));
  }

  // Text (a file's or a paste's) read as runs; chosen, when given, are the
  // count columns the chooser chose.
  readRuns(text: string, chosen?: CountColumns): ReadRuns {
    return this.json('answer_class_runs_read', { text, chosen: chosen ?? null }) as ReadRuns;
  }

  // Text pasted into runs: added below them, or replacing them.
  pasteRuns(runs: ClassRun[], text: string, replace = false, addRepeated = false): PastedRuns {
    return this.json('answer_class_runs_paste', { runs, text, replace, addRepeated }) as PastedRuns;
  }

  // The device's record of runs taken into runs, each run once by its
  // identity; with info, only the runs of that class (takeRuns in
  // class_data/class_runs.h).
  takeRuns(runs: ClassRun[], text: string, info?: { name: string; day: string }): TakenRuns {
    return this.json('answer_class_runs_take', { runs, text, class: info ?? null }) as TakenRuns;
  }

  // Each run's flags against the class's starting points, and the figures.
  check(runs: ClassRun[], [momo, dog]: Points): { checks: RunCheck[]; figures: ClassFigures } {
    return this.json('answer_class_runs_check', { runs, rules: { momo, dog } }) as {
      checks: RunCheck[];
      figures: ClassFigures;
    };
  }

  // The program's own class file of the runs, every field in it.
  classFile(info: { name: string; day: string }, runs: ClassRun[], tabs = false): Uint8Array<ArrayBuffer> {
    this.call('answer_class_runs_file', { class: info, runs, delimiter: tabs ? '\t' : ',' });
    return this.output().slice();
  }
}

// A typed count as a run: its mode and count, nothing else known.
export function bareRun(mode: 'both' | 'one', meetings: number): ClassRun {
  return {
    mode,
    meetings,
    who: '',
    momo: null,
    dog: null,
    seconds: null,
    finished: null,
    dogTicks: null,
    momoTicks: null,
    className: '',
    day: '',
    id: '',
    included: false,
  };
}
