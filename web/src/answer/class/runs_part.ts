// The class's runs beside the typed table: the runs a device's record, a
// record's copy or the program's own class file gave, each with every field,
// kept in the browser with the table. Counts typed or pasted as bare counts
// stay in the typed table; once there are runs, the figures are the
// engine's over both (a typed count a run of its mode with nothing else
// known), flagged runs left out unless ticked, and the file saved is the
// class file of every column, read back whole.
import type { ClassRow, CountColumns } from '../engine';
import { tr } from '../../shared/texts';
import { bareRun, type ClassEngine, type ClassFigures, type ClassRun } from './class_engine';
import type { KeptTable } from './kept_table';
import type { Points } from './count_question';
import { figuresText, runsView } from './runs_view';

// The typed rows as runs: each count a run of its lane's mode.
export function runsOfRows(rows: ClassRow[]): ClassRun[] {
  return rows.flatMap(([b, o]) => [
    ...(b === null ? [] : [bareRun('both', b)]),
    ...(o === null ? [] : [bareRun('one', o)]),
  ]);
}

const plural = (source: string, n: number) => tr(source).replace('%n', String(n));

export interface RunsPart {
  box: HTMLElement;
  // Whether the table holds runs with fields (else it is the typed counts alone).
  holdsRuns(): boolean;
  runs(): ClassRun[];
  // The runs become these (a taking of the device's record).
  set(runs: ClassRun[]): void;
  // Draws the runs; the figures over them and the typed rows, or null without runs.
  draw(rows: ClassRow[]): { figures: ClassFigures; line: string; chartRows: ClassRow[] } | null;
  // A file's text (and the columns chosen for it) that holds more than
  // counts: true when it became the runs, in place of the typed rows; else
  // the runs are emptied for the file's rows.
  opened(text: string, columns?: CountColumns): boolean;
  // A paste of text that holds more than counts, or into a table of runs:
  // what it did, or null when it is a paste of counts for the typed table.
  paste(text: string, columns?: CountColumns): { done: boolean; says: string } | null;
  // The class file of every run, or null without runs.
  file(rows: ClassRow[]): Uint8Array<ArrayBuffer> | null;
  saved(): void;
  unsaved(): boolean;
  clear(): void;
}

// changed: the teacher changed the runs (a box ticked or cleared).
export function runsPart(engine: ClassEngine, kept: KeptTable, points: Points | null, changed: () => void): RunsPart {
  const runs = () => kept.runs?.runs ?? [];
  const view = runsView((i, on) => {
    const next = runs().map((r, k) => (k === i ? { ...r, included: on } : r));
    kept.setRuns(next);
    changed();
  });
  const all = (rows: ClassRow[]) => [...runs(), ...runsOfRows(rows)];
  const start = () =>
    points
      ? points()
      : ([
          [4, 4],
          [6, 4],
        ] as [[number, number], [number, number]]);

  return {
    box: view.box,
    holdsRuns: () => runs().length > 0,
    runs,
    set: (next) => kept.setRuns(next),
    draw(rows) {
      const mine = runs();
      if (mine.length === 0) {
        view.draw([], []);
        return null;
      }
      const everything = all(rows);
      const { checks, figures } = engine.check(everything, start());
      view.draw(mine, checks);
      const chartRows = everything.flatMap((r, i) =>
        checks.at(i)?.counted === false
          ? []
          : [(r.mode === 'both' ? [r.meetings, null] : [null, r.meetings]) as ClassRow],
      );
      return { figures, line: figuresText(figures), chartRows };
    },
    opened(text, columns) {
      const read = engine.readRuns(text, columns);
      if (read.error !== 'none' || read.format === 'counts' || read.runs.length === 0) {
        kept.setRuns([], []);
        return false;
      }
      kept.setRuns(read.runs, read.runs);
      // A class without a name takes the one its runs carry.
      if (!kept.info?.name && (read.class.name || read.class.day)) kept.setInfo(read.class.name, read.class.day);
      return true;
    },
    paste(text, columns) {
      const read = engine.readRuns(text, columns);
      if (runs().length === 0 && (read.error !== 'none' || read.format === 'counts')) return null;
      const p = engine.pasteRuns(runs(), text);
      switch (p.outcome) {
        case 'added': {
          let says = plural("%n run(s) pasted were added below the table's.", p.added);
          if (p.alreadyThere > 0)
            says += ` ${plural('%n run(s) copied were in the table already and were not added again.', p.alreadyThere)}`;
          kept.setRuns(p.runs);
          return { done: true, says };
        }
        case 'alreadyInTable':
          return {
            done: false,
            says: tr('Nothing was pasted: every run copied is in the table already (the same block pasted twice).'),
          };
        case 'nothingToPaste':
          return { done: false, says: tr('Nothing was pasted: the copied cells hold no run.') };
        case 'needsColumns':
          return null; // the typed table's paste asks for the columns
        case 'badCell':
        case 'replaced':
        case 'tooManyRows':
        case 'unclosedQuote':
        case 'unreadable':
          return null; // the typed table's paste says why
      }
    },
    file(rows) {
      if (runs().length === 0) return null;
      return engine.classFile({ name: kept.info?.name ?? '', day: kept.info?.day ?? '' }, all(rows));
    },
    saved() {
      if (runs().length > 0) kept.setRuns(runs(), runs());
    },
    unsaved: () => JSON.stringify(kept.runs?.runs ?? []) !== JSON.stringify(kept.runs?.saved ?? []),
    clear() {
      if (kept.runs) kept.setRuns([], []);
    },
  };
}
