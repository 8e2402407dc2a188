// The answer's engine: the statistics core of numora-stats and numora-lab,
// compiled to WebAssembly without threads, behind a typed face. Every figure
// the answer page shows comes out of these calls
// (web/answer_module/answer_module.h says what each returns), and every
// answer is checked against its record before the page sees it; nothing is
// computed here. The figures and the race are here, the charts in
// engine_charts.ts, the class table in engine_class.ts.

import {
  answerFigures,
  mapFigures,
  meanSpreadAnswer,
  pairedShare,
  raceSlice,
  watchedSlice,
  type AnswerFigures,
  type MapFigures,
  type MeanSpread,
  type PairedShare,
  type RaceSlice,
  type WatchedSlice,
} from './engine_records';
import { ClassCalls } from './engine_class';

export type * from './engine_records';
export type * from './engine_class_records';
export type { ChartSize, HandoutFigures, HistogramFigures, Theory } from './engine_charts';
export type { ClassRun } from './engine_class';
export { ContractError } from './engine_io';

// The paces the race is watched at: one, ten or a hundred steps per 0.2 s.
export type WatchedSpeed = 0 | 1 | 2;

export class AnswerEngine extends ClassCalls {
  static async instantiate(module: BufferSource | WebAssembly.Module): Promise<AnswerEngine> {
    return new AnswerEngine(await AnswerEngine.start(module));
  }

  figures(momo: [number, number], dog: [number, number]): AnswerFigures {
    this.x.answer_figures(momo[0], momo[1], dog[0], dog[1]);
    return this.json(answerFigures);
  }

  map(momo: [number, number]): MapFigures {
    this.x.answer_map(momo[0], momo[1]);
    return this.json(mapFigures);
  }

  // Runs first..first+count-1 of both modes; a seed is two 32-bit halves.
  race(seed: [number, number], first: number, count: number, momo: [number, number], dog: [number, number]): RaceSlice {
    this.x.answer_race(seed[0] >>> 0, seed[1] >>> 0, first >>> 0, count >>> 0, momo[0], momo[1], dog[0], dog[1]);
    return this.json(raceSlice);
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
    return this.json(watchedSlice);
  }

  // Every run of the race so far: the runs answered by race and watchRace
  // added up, afresh for another seed, other points or a race from run 0.
  raceTally(): RaceSlice {
    this.x.answer_race_tally();
    return this.json(raceSlice);
  }

  // The share of paired runs in which waiting met as often or more often, as the lab simulates it.
  pairedShare(momo: [number, number], dog: [number, number]): PairedShare {
    this.x.answer_paired_share(momo[0], momo[1], dog[0], dog[1]);
    return this.json(pairedShare);
  }

  // How far the class's mean of runs runs of mode (1 both move, -1 only
  // the dog) from these points may lie from the exact value by chance;
  // null for points off the board or no runs.
  meanSpread(
    mode: number,
    momo: [number, number],
    dog: [number, number],
    runs: number,
    classMean: number | null,
  ): MeanSpread | null {
    this.x.answer_mean_spread(mode, momo[0], momo[1], dog[0], dog[1], runs, classMean ?? NaN);
    const s = this.json(meanSpreadAnswer);
    return 'error' in s ? null : s;
  }
}
