// The answer's engine: the statistics core of numora-stats and numora-lab,
// compiled to WebAssembly without threads, behind a typed face. Every figure
// the answer page shows comes out of these calls (see
// web/answer/answer_wasm.cpp for what each returns); nothing is computed here.

export interface Figures {
  meetingsPerRun: number;
  expectedTicksToMeet: number;
  expectedStepsToMeet: number;
  meetingsPer1000Steps: number;
}

// The sentence as the engine's rule chose it: source texts of the lab's
// translation context, "%1" in perRun standing for times.
export interface SentenceChoice {
  perRunCase: number;
  perStepCase: number;
  times: string;
  perRun: string;
  perStep: string;
  join: string;
}

export interface AnswerFigures {
  momo: [number, number];
  dog: [number, number];
  both: Figures;
  one: Figures;
  ratio: number | null;
  fasterPerStep: 'both' | 'waiting' | 'equal';
  sentence: SentenceChoice;
}

export interface MapFigures {
  momo: [number, number];
  // [y * 11 + x]: meetings per run both, one; steps both, one; their ratio; the faster per step
  cells: [number, number, number, number, number | null, 'both' | 'waiting' | 'equal'][];
}

export interface RaceSlice {
  runs: number;
  both: number[]; // [c]: runs that met c times
  one: number[];
  bothMore: number;
  bothFewer: number;
}

export interface Ticks {
  step: number;
  decimals: number;
  values: number[];
}

interface Exports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  answer_out(): number;
  answer_out_size(): number;
  answer_figures(mx: number, my: number, dx: number, dy: number): void;
  answer_map(mx: number, my: number): void;
  answer_race(seedHigh: number, seedLow: number, first: number, count: number, mx: number, my: number, dx: number, dy: number): void;
  answer_ticks(low: number, high: number, maxIntervals: number, whole: number): void;
}

const ENOSYS = 52;
// The module writes nowhere; its few WASI imports answer "not supported".
const wasiStubs = {
  wasi_snapshot_preview1: { fd_write: () => ENOSYS, fd_seek: () => ENOSYS, fd_close: () => ENOSYS },
};

export class AnswerEngine {
  private constructor(private readonly x: Exports) {}

  static async instantiate(bytes: BufferSource): Promise<AnswerEngine> {
    const { instance } = await WebAssembly.instantiate(bytes, wasiStubs);
    const x = instance.exports as unknown as Exports;
    x._initialize();
    return new AnswerEngine(x);
  }

  private json<T>(): T {
    const bytes = new Uint8Array(this.x.memory.buffer, this.x.answer_out(), this.x.answer_out_size());
    return JSON.parse(new TextDecoder().decode(bytes)) as T;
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

  ticks(low: number, high: number, maxIntervals: number, wholeNumbers: boolean): Ticks {
    this.x.answer_ticks(low, high, maxIntervals, wholeNumbers ? 1 : 0);
    return this.json();
  }
}
