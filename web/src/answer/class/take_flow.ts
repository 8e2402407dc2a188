// The experiment's record of runs on this device taken into the table by the
// engine, each run once, with the outcome in the teacher's words.
import type { AnswerEngine, ClassLimits, ClassRow } from '../engine';
import { tr } from '../../shared/texts';
import { loadTakenRuns, recordedRunsText, runRecordsKept, saveTakenRuns } from '../../shared/run_records';

export interface Taking {
  rows: ClassRow[] | null; // the rows after the taking; null when nothing changed
  placed: number[] | null; // the row of each run of the record now; null when unknown
  says: string;
}

// Where the runs were placed by the last taking, by the rows' identities
// (null: that row is gone), and whether the record's own mark of them could
// not be kept: then only the identities say it.
export interface Placing {
  ids: (string | null)[] | null;
  markStale: boolean;
}

// rows and ids: the table now. A run counts as taken while the row it was
// put into is still there (by identity, not by its place) and holds its
// count as taken: after a new class or an opened file the runs are taken
// again, and a second press never takes the same runs twice.
// TODO(classdata): the runs' own identities, once the module gives them.
export function takeRunsFlow(
  engine: AnswerEngine,
  limits: ClassLimits,
  rows: ClassRow[],
  ids: string[],
  placing: Placing,
): Taking {
  const kept = runRecordsKept();
  const text = recordedRunsText();
  if (kept.kind === 'damaged' || (kept.kind === 'runs' && text === null))
    return {
      rows: null,
      placed: null,
      says: tr('The record of runs on this device is damaged and cannot be read. Type the counts into the table.'),
    };
  if (kept.kind === 'none' || text === null)
    return { rows: null, placed: null, says: tr('No runs are recorded on this device.') };
  const mark = loadTakenRuns();
  const byIds = placing.ids && (placing.ids.length === mark.length || placing.markStale);
  const earlier = byIds ? (placing.ids ?? []).map((id) => (id === null ? -1 : ids.indexOf(id))) : mark;
  const taken = engine.takeRuns(rows, earlier, text);
  switch (taken.outcome) {
    case 'taken':
      saveTakenRuns(taken.placed);
      return { rows: taken.rows, placed: taken.placed, says: tr('Took in %1 runs.', String(taken.added)) };
    case 'alreadyTaken':
      saveTakenRuns(taken.placed);
      return {
        rows: null,
        placed: taken.placed,
        says: tr('The table already holds all %1 runs of this device; nothing was added.', String(taken.placed.length)),
      };
    case 'tooManyRows':
      return {
        rows: null,
        placed: null,
        says: tr(
          'Nothing was taken in: the table holds at most %1 rows, and the %2 runs of this device do not fit below its %3 rows.',
          String(limits.maxRows),
          String(kept.count),
          String(rows.length),
        ),
      };
    case 'badRecord':
      return {
        rows: null,
        placed: null,
        says: tr('The record of runs on this device is damaged and cannot be read. Type the counts into the table.'),
      };
    case 'noRuns':
      return { rows: null, placed: null, says: tr('No runs are recorded on this device.') };
  }
}

// Whether the record's own mark holds placed now.
export function markKept(placed: number[]): boolean {
  return JSON.stringify(loadTakenRuns()) === JSON.stringify(placed);
}
