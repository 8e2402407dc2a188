// The class's runs against the theory: the engine's chart of each mode's
// runs in relative frequency beside the exact distribution of meetings per
// run, with n, the means and the class's own pairs, in the class's panel.
import { chartPlace } from './chart_place';
import { el } from '../shared/dom';
import type { AnswerFigures, ClassRow, PairedShare, Theory } from './engine';

export function classChart() {
  const box = el('div', { class: 'chart class-runs-chart', id: 'class-runs' });
  let rows: ClassRow[] = [];
  const theory: Theory = { both: [], one: [], expected: null, share: null, exact: true };
  const place = chartPlace(
    box,
    'class-runs',
    (width, fontSize) => Math.max(width * 0.75, fontSize * 26),
    (engine, size) => engine.chartClass(rows, theory, size),
  );
  return {
    box,
    place,
    rows: () => rows,
    theory: () => theory,
    showRows(r: ClassRow[]) {
      rows = r;
      place.redraw();
    },
    // The figures for the points now chosen; the distributions follow with the share.
    showFigures(f: AnswerFigures) {
      theory.expected = [f.both.meetingsPerRun, f.one.meetingsPerRun];
      place.redraw();
    },
    // undefined: the points changed, their distributions are being computed.
    showShare(share: PairedShare | undefined) {
      theory.both = share?.exact.both ?? [];
      theory.one = share?.exact.one ?? [];
      theory.share = share?.exact.oneAsOftenOrMore ?? null;
      place.redraw();
    },
  };
}
