// A typed count no run from the class's starting points plausibly gives
// (the engine's flag and its reason) is asked about before it counts, in
// the teacher's words: kept as typed, or typed again.
import { modal } from '../dialogs';
import { el } from '../../shared/dom';
import type { AnswerEngine, CountCell } from '../engine';
import { tr } from '../../shared/texts';
import type { Lane } from './rows';

export type Points = () => [[number, number], [number, number]];

// The question's text for a cell, or null when it needs none.
export function implausible(engine: AnswerEngine, points: Points, lane: Lane, cell: CountCell): string | null {
  if (cell.kind !== 'count') return null;
  const [momo, dog] = points();
  const run = { mode: lane === 0 ? ('both' as const) : ('one' as const), meetings: cell.count };
  const flag = engine.checkRuns([run], momo, dog).checks[0]?.flags.find((f) => f.flag === 'implausible');
  return flag ? tr(flag.reason, ...flag.args) : null;
}

// True when the teacher keeps the count.
export async function keepCount(text: string): Promise<boolean> {
  const kept = await modal(
    'count-question',
    [el('p', {}, text)],
    [{ text: tr('Keep this count'), answer: () => true, first: true }],
  );
  return kept === true;
}
