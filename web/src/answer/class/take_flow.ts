// The experiment's record of runs on this device taken into the table by the
// engine, each run once, with the outcome in the teacher's words.
import type { ClassLimits } from '../engine';
import { tr } from '../../shared/texts';
import { recordedRunsText, runRecordsKept } from '../../shared/run_records';
import type { ClassEngine, ClassRun } from './class_engine';

const damagedRecord = () =>
  tr('The record of runs on this device is damaged and cannot be read. Type the counts into the table.');

// The device's record taken into the class's runs, each run with every
// field, once: by its identity, or for an older record's runs without one
// by every field (the engine's takeRuns), and only the runs of the class
// open (info). typed: the rows typed beside the runs, which share the
// table's room. runs is null when nothing changed;
// fault: nothing could be taken (not so when every run was there already).
export function takeIntoRuns(
  engine: ClassEngine,
  limits: ClassLimits,
  runs: ClassRun[],
  typed: number,
  info: { name: string; day: string } | null,
): { runs: ClassRun[] | null; says: string; fault: boolean } {
  const kept = runRecordsKept();
  const text = recordedRunsText();
  if (kept.kind === 'damaged' || (kept.kind === 'runs' && text === null))
    return { runs: null, says: damagedRecord(), fault: true };
  if (kept.kind === 'none' || text === null)
    return { runs: null, says: tr('No runs are recorded on this device.'), fault: true };
  const taken = engine.takeRuns(runs, text, info ?? undefined);
  if (taken.outcome === 'taken' && taken.runs.length + typed > limits.maxRows) taken.outcome = 'tooManyRows';
  switch (taken.outcome) {
    case 'taken':
      return { runs: taken.runs, says: tr('Took in %1 runs.', String(taken.added)), fault: false };
    case 'alreadyTaken':
      return {
        runs: null,
        says: tr('The table already holds all %1 runs of this device; nothing was added.', String(taken.alreadyTaken)),
        fault: false,
      };
    case 'tooManyRows':
      return {
        runs: null,
        says: tr(
          'Nothing was taken in: the table holds at most %1 rows, and the %2 runs of this device do not fit below its %3 rows.',
          String(limits.maxRows),
          String(kept.count),
          String(runs.length + typed),
        ),
        fault: true,
      };
    case 'badRecord':
      return { runs: null, says: damagedRecord(), fault: true };
    case 'noRuns':
      // Runs there are, but of other classes: said so, not that there are none.
      return {
        runs: null,
        says:
          kept.count > 0
            ? tr('None of the %1 runs recorded on this device were recorded for this class.', String(kept.count))
            : tr('No runs are recorded on this device.'),
        fault: true,
      };
  }
}
