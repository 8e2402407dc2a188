// The answer engine's charts: each described and drawn as SVG by the engine
// (web/answer_module/chart_wasm.cpp) in the words the page last gave; the
// page only places them.

import { chartSources, mapPoint, ticks, type MapFigures, type Ticks } from './engine_records';
import type { ClassRow } from './engine_class_records';
import { EngineIo } from './engine_io';

// A chart's size in CSS pixels and its text size.
export interface ChartSize {
  width: number;
  height: number;
  fontSize: number;
}

// The theory the class's runs are drawn against: the chances per count of
// both modes, the expected values and the paired share; exact, or the
// race's runs standing in. The engine reads them as the handout's classRuns.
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

// A histogram's figures: runs per count of meetings of both modes and of one,
// the two expected values (none while they are computed; NaN for one that
// is), the class's counts. The engine reads them by these names.
export interface HistogramFigures {
  runsBoth: number[];
  runsOne: number[];
  expected?: [number, number];
  classBoth: number[];
  classOne: number[];
}

export class ChartCalls extends EngineIo {
  // A map another engine computed, kept for chartMap.
  keepMap(map: MapFigures): void {
    const cells = new Float64Array(map.cells.flatMap((c) => c.slice(0, 4) as number[]));
    this.input(new Uint8Array(cells.buffer));
    this.x.answer_map_keep(map.momo[0], map.momo[1]);
  }

  ticks(low: number, high: number, maxIntervals: number, wholeNumbers: boolean): Ticks {
    this.x.answer_ticks(low, high, maxIntervals, wholeNumbers ? 1 : 0);
    return this.json(ticks);
  }

  // The charts' words in English, in the order chartWords takes them.
  chartSources(): string[] {
    this.x.answer_chart_sources();
    return this.json(chartSources);
  }

  // The charts' words in the reader's language (an empty one keeps the
  // English), for every chart drawn after.
  chartWords(words: string[]): void {
    this.x.answer_chart_words(this.inputText(words.map((w) => w.replace(/\n/g, ' ')).join('\n')));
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
    const runs = {
      theoryBoth: theory.both,
      theoryOne: theory.one,
      expected: theory.expected,
      theoryShare: theory.share,
      theoryExact: theory.exact,
      rows,
    };
    this.x.answer_chart_class(this.inputText(JSON.stringify(runs)), size.width, size.height, size.fontSize);
    return this.text();
  }

  // The one-page handout as SVG.
  chartHandout(f: HandoutFigures, size: ChartSize): string {
    this.x.answer_chart_handout(this.inputText(JSON.stringify(f)), size.width, size.height, size.fontSize);
    return this.text();
  }

  // The lattice point under (x, y) of the last map drawn, null off its grid.
  chartMapPoint(x: number, y: number): [number, number] | null {
    this.x.answer_chart_map_point(x, y);
    return this.json(mapPoint);
  }

  // The histogram as SVG.
  chartHistogram(f: HistogramFigures, size: ChartSize): string {
    this.x.answer_chart_histogram(this.inputText(JSON.stringify(f)), size.width, size.height, size.fontSize);
    return this.text();
  }
}
