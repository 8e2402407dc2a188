// The answer's engine: the statistics core of numora-stats and numora-lab,
// compiled to WebAssembly without threads, behind a typed face. Every figure
// the answer page shows comes out of these calls (see
// web/answer_module/answer_wasm.cpp for what each returns); nothing is computed here.

import { startReactor } from '../wasm';

export interface Figures {
  meetingsPerRun: number;
  expectedTicksToMeet: number;
  expectedStepsToMeet: number;
  meetingsPer1000Steps: number;
  // Seconds to the first meeting with no time limit; within one 180-second
  // run, the chance of none and the mean over the runs that meet.
  expectedSecondsToMeet: number;
  chanceOfNoMeetingInRun: number;
  meanSecondsToMeetInRun: number;
}

// The conclusion as the engine's rule chose it: source texts of the lab's
// translation context; clock takes secondsBoth and secondsOne at %1 and %2,
// effort stepsBoth and stepsOne, and join the three translated sentences.
export interface SentenceChoice {
  clockCase: string;
  side: 'date' | 'professor' | 'neither';
  fewerSteps: 'both' | 'one' | 'equal';
  secondsBoth: string;
  secondsOne: string;
  stepsBoth: string;
  stepsOne: string;
  clock: string;
  effort: string;
  place: string;
  join: string;
  // The multiplication joining per step and per run: link takes, at %1 to
  // %6, rateBoth, stepsInRunBoth, perRunBoth, rateOne, stepsInRunOne, perRunOne.
  rateBoth: string;
  stepsInRunBoth: string;
  perRunBoth: string;
  rateOne: string;
  stepsInRunOne: string;
  perRunOne: string;
  link: string;
}

export interface AnswerFigures {
  momo: [number, number];
  dog: [number, number];
  both: Figures;
  one: Figures;
  ratio: number | null;
  sentence: SentenceChoice;
  // Why it comes out so: a title and [heading, explanation] pairs, source texts as the sentence's.
  whyTitle: string;
  why: [string, string][];
  // The rules of a run behind the figures, under their title.
  rulesTitle: string;
  rules: string[];
}

export interface MapFigures {
  momo: [number, number];
  // [y * 11 + x]: meetings per run both, one; steps both, one; their ratio; the faster per step
  cells: [number, number, number, number, number | null, 'both' | 'one' | 'equal'][];
}

export interface RaceSlice {
  runs: number;
  both: number[]; // [c]: runs that met c times
  one: number[];
  bothMore: number;
  bothFewer: number;
}

// Of the lab's number of simulated pairs of runs, the share in which waiting
// met as often or more often.
export interface PairedShare {
  oneAsOftenOrMore: number;
  pairs: number;
  // The exact chances of 0, 1, 2, … meetings per run of both modes, and the
  // share of paired runs in which waiting meets as often or more, from them.
  exact: { both: number[]; one: number[]; oneAsOftenOrMore: number };
}

// One mode's runs of the class: n, the relative frequency of each count, the mean.
export interface ClassModeRuns {
  runs: number;
  relative: number[];
  mean: number | null;
}

// The class's runs of both modes and its own pairs (the rows with both counts).
export interface ClassRuns {
  both: ClassModeRuns;
  one: ClassModeRuns;
  pairs: number;
  oneAsOftenOrMore: number | null;
}

// The theory the class's runs are drawn against: the chances per count of
// both modes, the expected values and the paired share; exact, or the
// race's runs standing in.
export interface Theory {
  both: number[];
  one: number[];
  expected: [number, number] | null;
  share: number | null;
  exact: boolean;
}

// The handout's texts, translated and filled in, and its figures.
export interface HandoutFigures {
  title: string;
  classAndDate: string;
  nameLabel: string;
  points: string;
  bars: [number, number];
  barsTitle: string;
  ratio: string;
  table: [string, string, string][];
  conclusionTitle: string;
  conclusion: string;
  link: string;
  classRuns?: {
    theoryBoth: number[];
    theoryOne: number[];
    theoryExact: boolean;
    expected: [number, number];
    theoryShare: number | null;
    rows: ClassRow[];
  };
  whyTitle: string;
  why: string[];
  rulesTitle: string;
  rules: string[];
  question: string;
}

// The class's mean of each mode (null without counts) and its counts.
export interface ClassMeans {
  both: number | null;
  one: number | null;
  bothCounts: number[];
  oneCounts: number[];
  runs: ClassRuns;
}

// [momo x, momo y, dog x, dog y, seconds into the run, meetings so far]
export type LaneNow = [number, number, number, number, number, number];

// A slice of the race watched at a pace: the runs it finished, where the
// walkers of both lanes stand ([0] both move, [1] only the dog), and the
// run under way.
export interface WatchedSlice extends RaceSlice {
  lanes: [LaneNow, LaneNow];
  run: number;
}

// The paces the race is watched at: one, ten or a hundred steps per 0.2 s.
export type WatchedSpeed = 0 | 1 | 2;

export interface Ticks {
  step: number;
  decimals: number;
  values: number[];
}

// A group's pair of counts (both moving, only the dog); null for an empty cell.
export type ClassRow = [number | null, number | null];

export type ClassTableError =
  | 'none'
  | 'tooLarge'
  | 'empty'
  | 'oneColumn'
  | 'unclosedQuote'
  | 'needsColumns'
  | 'badColumn'
  | 'badCell'
  | 'tooManyRows'
  | 'notText';

// The class's table read from text: the rows, or why not (line and cell of a
// refused count or an unclosed quote); and, to choose the count columns from,
// the first rows as split, the widest row's width and the likely columns.
export interface ClassTable {
  error: ClassTableError;
  rows: ClassRow[];
  line: number;
  cell: string;
  shownCell: string; // the refused cell as a message quotes it
  columnCount: number;
  preview: string[][];
  naming: ColumnNaming;
  likely: CountColumns;
}

// How the first row named the count columns, which the chooser says:
// one column for each mode, none, one mode only, several alike, or (a
// paste) more cells than the table has room for.
export type ColumnNaming = 'named' | 'unnamed' | 'oneNamed' | 'ambiguous' | 'wide';

export interface CountCell {
  kind: 'empty' | 'count' | 'refused';
  count: number;
  shown: string; // a refused cell as a message quotes it
}

// The two count columns (0-based) and whether the first row names them.
export interface CountColumns {
  both: number;
  one: number;
  header: boolean;
}

// A taking of the experiment's record: the rows after it, where each run of
// the record is now (for the next taking) and how many runs it added.
export interface TakenRuns {
  outcome: 'taken' | 'alreadyTaken' | 'noRuns' | 'badRecord' | 'tooManyRows';
  rows: ClassRow[];
  placed: number[];
  added: number;
}

// A paste's outcome: the rows after it, or why nothing was pasted.
export interface PastedRows {
  outcome: 'pasted' | 'badCell' | 'tooManyRows' | 'needsColumns' | 'unclosedQuote';
  rows: ClassRow[];
  cell: string; // the refused cell, for badCell
  shownCell: string; // the same as a message quotes it
  line: number; // the pasted text's line of a badCell or unclosedQuote
  table: ClassTable; // what the column chooser shows, for needsColumns
}

// One array of the page's kept store as the engine read it: every row it
// could read, and what it left out or found in doubt.
export interface KeptRows {
  rows: ClassRow[];
  unreadable: number; // entries that were not a pair of counts
  unreadableAt: number[]; // the first few of them, from 1
  overLimit: number; // rows past the table's limit
  entries: number; // rows kept and left out
  statedCount: number | null; // the number of rows the store said it held
  found: boolean;
  cut: boolean; // the array breaks off: rows after that point are lost
  broken: boolean; // the text is not one whole JSON object
  blank: boolean; // nothing kept yet
  damaged: boolean;
}

export interface KeptClass {
  rows: KeptRows;
  saved: KeptRows;
}

export interface ClassLimits {
  maxRows: number;
  maxCount: number;
  maxFileBytes: number;
  maxColumns: number; // the columns a chooser offers, from the left
  headers: [string, string]; // the lab's file names its two columns so
}

// One run of the class as the engine's class data writes it; the fields
// not given are not known.
export interface ClassRun {
  mode: 'both' | 'one';
  meetings: number;
}

// A run's flag: which, and why as an English source with its arguments.
export interface RunFlag {
  flag: 'stopped' | 'otherStart' | 'missingTicks' | 'implausible';
  reason: string;
  args: string[];
}

export interface CheckedRuns {
  checks: { flags: RunFlag[]; counted: boolean }[];
}

// A chart's size in CSS pixels and its text size.
export interface ChartSize {
  width: number;
  height: number;
  fontSize: number;
}

// A histogram's figures: runs per count of meetings of both modes and of one,
// the two expected values (none while they are computed), the class's counts.
export interface HistogramFigures {
  runsBoth: number[];
  runsOne: number[];
  expected?: [number, number];
  classBoth: number[];
  classOne: number[];
}

interface Exports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  answer_out(): number;
  answer_out_size(): number;
  answer_figures(mx: number, my: number, dx: number, dy: number): void;
  answer_map(mx: number, my: number): void;
  answer_race(
    seedHigh: number,
    seedLow: number,
    first: number,
    count: number,
    mx: number,
    my: number,
    dx: number,
    dy: number,
  ): void;
  answer_race_watch(
    seedHigh: number,
    seedLow: number,
    run: number,
    speed: number,
    now: number,
    resumed: number,
    mx: number,
    my: number,
    dx: number,
    dy: number,
  ): void;
  answer_race_tally(): void;
  answer_paired_share(mx: number, my: number, dx: number, dy: number): void;
  answer_ticks(low: number, high: number, maxIntervals: number, whole: number): void;
  answer_map_keep(mx: number, my: number): void;
  answer_class_means(rowCount: number): void;
  answer_class_limits(): void;
  answer_chart_sources(): void;
  answer_chart_words(size: number): void;
  answer_chart_bars(both: number, one: number, width: number, height: number, fontSize: number): void;
  answer_chart_map(
    mx: number,
    my: number,
    dx: number,
    dy: number,
    width: number,
    height: number,
    fontSize: number,
  ): void;
  answer_chart_map_point(x: number, y: number): void;
  answer_chart_histogram(size: number, width: number, height: number, fontSize: number): void;
  answer_chart_class(rowCount: number, width: number, height: number, fontSize: number): void;
  answer_chart_handout(size: number, width: number, height: number, fontSize: number): void;
  answer_input(size: number): number;
  answer_class_table(size: number, both: number, one: number, header: number): void;
  answer_count_cell(size: number): void;
  answer_class_file_kind(size: number): void;
  answer_class_file(rowCount: number): void;
  answer_kept_class(size: number): void;
  answer_class_take(rowCount: number, placedCount: number, textSize: number): void;
  answer_class_runs_check(size: number): void;
  answer_class_name(size: number): void;
  answer_class_paste(
    rowCount: number,
    top: number,
    left: number,
    textSize: number,
    both: number,
    one: number,
    header: number,
  ): void;
}

// Rows as the engine takes them: two int32 per row, -1 for an empty cell.
function rowBytes(rows: ClassRow[]): Uint8Array {
  const cells = new Int32Array(rows.length * 2);
  rows.forEach(([b, o], i) => {
    cells[2 * i] = b ?? -1;
    cells[2 * i + 1] = o ?? -1;
  });
  return new Uint8Array(cells.buffer);
}

export class AnswerEngine {
  private constructor(private readonly x: Exports) {}

  static async instantiate(module: BufferSource | WebAssembly.Module): Promise<AnswerEngine> {
    return new AnswerEngine(await startReactor<Exports>(module));
  }

  private output(): Uint8Array {
    return new Uint8Array(this.x.memory.buffer, this.x.answer_out(), this.x.answer_out_size());
  }

  private text(): string {
    return new TextDecoder().decode(this.output());
  }

  private json<T>(): T {
    return JSON.parse(new TextDecoder().decode(this.output())) as T;
  }

  // Copies bytes into the engine's input; returns their size.
  private input(bytes: Uint8Array): number {
    const at = this.x.answer_input(bytes.length);
    new Uint8Array(this.x.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  classLimits(): ClassLimits {
    this.x.answer_class_limits();
    return this.json();
  }

  // The class's rows read from text by the core's rules (the same as the
  // lab's); columns, when given, instead of finding them by their names.
  classTable(text: string, columns?: CountColumns): ClassTable {
    const size = this.input(new TextEncoder().encode(text));
    this.x.answer_class_table(size, columns ? columns.both : -1, columns ? columns.one : -1, columns?.header ? 1 : 0);
    return this.json();
  }

  // What a file's bytes are before they are decoded: text, a spreadsheet's
  // own workbook (.xlsx, .ods, .xls) or something else that is no text.
  classFileKind(bytes: Uint8Array): 'text' | 'workbook' | 'binary' {
    this.x.answer_class_file_kind(this.input(bytes));
    return this.json<{ kind: 'text' | 'workbook' | 'binary' }>().kind;
  }

  // One typed cell: either width of digits, blanks at the ends dropped.
  countCell(text: string): CountCell {
    this.x.answer_count_cell(this.input(new TextEncoder().encode(text)));
    return this.json();
  }

  // The lab's own file of the rows: UTF-8 with a byte-order mark, the
  // Japanese headers, Windows line ends.
  classFile(rows: ClassRow[]): Uint8Array<ArrayBuffer> {
    this.x.answer_class_file(this.input(rowBytes(rows)) / 8);
    return this.output().slice();
  }

  // Cells copied from a spreadsheet pasted into rows from row top, column
  // left (0 both moving, 1 only the dog), read as a file is by the lab's
  // rule: all or nothing; columns, when given, are those the chooser chose.
  paste(rows: ClassRow[], top: number, left: number, text: string, columns?: CountColumns): PastedRows {
    const cells = rowBytes(rows),
      bytes = new TextEncoder().encode(text);
    const input = new Uint8Array(cells.length + bytes.length);
    input.set(cells);
    input.set(bytes, cells.length);
    this.input(input);
    this.x.answer_class_paste(
      rows.length,
      top,
      left,
      bytes.length,
      columns ? columns.both : -1,
      columns ? columns.one : -1,
      columns?.header ? 1 : 0,
    );
    return this.json();
  }

  // The experiment's record of runs (its copy's text) taken into rows, each
  // run once: placed is what the last taking gave, the rows that hold its runs.
  takeRuns(rows: ClassRow[], placed: number[], text: string): TakenRuns {
    const cells = rowBytes(rows),
      places = new Uint8Array(new Int32Array(placed).buffer),
      bytes = new TextEncoder().encode(text);
    const input = new Uint8Array(cells.length + places.length + bytes.length);
    input.set(cells);
    input.set(places, cells.length);
    input.set(bytes, cells.length + places.length);
    this.input(input);
    this.x.answer_class_take(rows.length, placed.length, bytes.length);
    return this.json();
  }

  // The page's kept store ({"rowCount", "rows", "savedCount", "saved"} as
  // JSON) read as far as it can be, however it was damaged.
  keptClass(text: string): KeptClass {
    this.x.answer_kept_class(this.input(new TextEncoder().encode(text)));
    return this.json();
  }

  // The class's runs checked against the class's starting points: each
  // run's flags with their reasons (English sources and their arguments),
  // and the class's figures (web/answer_module/class_wasm.cpp).
  checkRuns(runs: ClassRun[], momo: [number, number], dog: [number, number]): CheckedRuns {
    this.x.answer_class_runs_check(
      this.input(new TextEncoder().encode(JSON.stringify({ runs, rules: { momo, dog } }))),
    );
    return this.json();
  }

  // The class as its title and its file's name say it, whether day is a
  // date (YYYY-MM-DD), and what heads its handout: its name and its day, or
  // today (YYYY-MM-DD) where it has none (month 0: no date).
  className(
    name: string,
    day: string,
    today = '',
  ): {
    title: string;
    fileName: string;
    validDay: boolean;
    handout: { name: string; month: number; day: number };
  } {
    this.x.answer_class_name(this.input(new TextEncoder().encode(JSON.stringify({ name, day, today }))));
    return this.json();
  }

  figures(momo: [number, number], dog: [number, number]): AnswerFigures {
    this.x.answer_figures(momo[0], momo[1], dog[0], dog[1]);
    return this.json();
  }

  map(momo: [number, number]): MapFigures {
    this.x.answer_map(momo[0], momo[1]);
    return this.json();
  }

  // Runs first..first+count-1 of both modes; a seed is two 32-bit halves.
  race(seed: [number, number], first: number, count: number, momo: [number, number], dog: [number, number]): RaceSlice {
    this.x.answer_race(seed[0] >>> 0, seed[1] >>> 0, first >>> 0, count >>> 0, momo[0], momo[1], dog[0], dog[1]);
    return this.json();
  }

  // The race from run `run` on, at a pace the class can watch: the steps the
  // page's clock (now, in milliseconds) says are due since the last call;
  // resumed when the time since then owes none (paused, or whole runs played).
  watchRace(
    seed: [number, number],
    run: number,
    speed: WatchedSpeed,
    now: number,
    resumed: boolean,
    momo: [number, number],
    dog: [number, number],
  ): WatchedSlice {
    this.x.answer_race_watch(
      seed[0] >>> 0,
      seed[1] >>> 0,
      run >>> 0,
      speed,
      now,
      resumed ? 1 : 0,
      momo[0],
      momo[1],
      dog[0],
      dog[1],
    );
    return this.json();
  }

  // Every run of the race so far: the runs answered by race and watchRace
  // added up, afresh for another seed, other points or a race from run 0.
  raceTally(): RaceSlice {
    this.x.answer_race_tally();
    return this.json();
  }

  // The share of paired runs in which waiting met as often or more often, as the lab simulates it.
  pairedShare(momo: [number, number], dog: [number, number]): PairedShare {
    this.x.answer_paired_share(momo[0], momo[1], dog[0], dog[1]);
    return this.json();
  }

  // The class's means and counts of each mode.
  classMeans(rows: ClassRow[]): ClassMeans {
    this.x.answer_class_means(this.input(rowBytes(rows)) / 8);
    return this.json();
  }

  // A map another engine computed, kept for chartMap.
  keepMap(map: MapFigures): void {
    const cells = new Float64Array(map.cells.flatMap((c) => c.slice(0, 4) as number[]));
    this.input(new Uint8Array(cells.buffer));
    this.x.answer_map_keep(map.momo[0], map.momo[1]);
  }

  ticks(low: number, high: number, maxIntervals: number, wholeNumbers: boolean): Ticks {
    this.x.answer_ticks(low, high, maxIntervals, wholeNumbers ? 1 : 0);
    return this.json();
  }

  // The charts' words in English, in the order chartWords takes them.
  chartSources(): string[] {
    this.x.answer_chart_sources();
    return this.json();
  }

  // The charts' words in the reader's language (an empty one keeps the
  // English), for every chart drawn after.
  chartWords(words: string[]): void {
    this.x.answer_chart_words(this.input(new TextEncoder().encode(words.map((w) => w.replace(/\n/g, ' ')).join('\n'))));
  }

  // The expected values' bars as SVG; NaN for a value still being computed.
  chartBars(both: number, one: number, size: ChartSize): string {
    this.x.answer_chart_bars(both, one, size.width, size.height, size.fontSize);
    return this.text();
  }

  // The map for this Momotaro and dog as SVG; chartMapPoint reads its grid.
  chartMap(momo: [number, number], dog: [number, number], size: ChartSize): string {
    this.x.answer_chart_map(momo[0], momo[1], dog[0], dog[1], size.width, size.height, size.fontSize);
    return this.text();
  }

  // The class's runs against the theory as SVG.
  chartClass(rows: ClassRow[], theory: Theory, size: ChartSize): string {
    const cells = rowBytes(rows);
    const num = (v: number | null | undefined) => (v === null || v === undefined ? 'NaN' : String(v));
    const lines = [
      theory.both.join(' '),
      theory.one.join(' '),
      [num(theory.expected?.[0]), num(theory.expected?.[1]), num(theory.share)].join(' '),
      theory.exact ? '1' : '0',
    ].join('\n');
    const text = new TextEncoder().encode(lines);
    const bytes = new Uint8Array(cells.length + text.length);
    bytes.set(cells);
    bytes.set(text, cells.length);
    this.input(bytes);
    this.x.answer_chart_class(rows.length, size.width, size.height, size.fontSize);
    return this.text();
  }

  // The one-page handout as SVG.
  chartHandout(f: HandoutFigures, size: ChartSize): string {
    this.x.answer_chart_handout(
      this.input(new TextEncoder().encode(JSON.stringify(f))),
      size.width,
      size.height,
      size.fontSize,
    );
    return this.text();
  }

  // The lattice point under (x, y) of the last map drawn, null off its grid.
  chartMapPoint(x: number, y: number): [number, number] | null {
    this.x.answer_chart_map_point(x, y);
    return this.json();
  }

  // The histogram as SVG.
  chartHistogram(f: HistogramFigures, size: ChartSize): string {
    const lines = [f.runsBoth, f.runsOne, f.expected ?? [], f.classBoth, f.classOne].map((l) => l.join(' '));
    this.x.answer_chart_histogram(
      this.input(new TextEncoder().encode(lines.join('\n'))),
      size.width,
      size.height,
      size.fontSize,
    );
    return this.text();
  }
}
