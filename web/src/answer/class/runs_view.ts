// The class's runs on the page, a row each with every field its record or
// file gave (who, mode, starting points, meetings, seconds, how it ended),
// its flags with their reasons as the engine says them, and a box to count
// a flagged run on purpose. The engine decides the flags and the figures;
// this lays them out.
import { el } from '../../shared/dom';
import { tr } from '../../shared/texts';
import { must } from '../../shared/must';
import type { ClassFigures, ClassRun, RunCheck } from './class_engine';

export interface RunsView {
  box: HTMLElement;
  draw(runs: ClassRun[], checks: RunCheck[]): void;
}

const modeName = (mode: ClassRun['mode']) => tr(mode === 'both' ? 'when both move' : 'when one moves');
const pointsText = (r: ClassRun) =>
  r.momo && r.dog ? tr('Momotaro (%1, %2), the dog (%3, %4)', ...[...r.momo, ...r.dog].map(String)) : '';
const endingText = (r: ClassRun) => (r.finished === null ? '' : r.finished ? tr('To the end') : tr('Stopped'));

// A flag's reason in the reader's language, its arguments put in once.
export const reasonText = (f: RunCheck['flags'][number]) => tr(f.reason, ...f.args);

// What the figures hold: the runs of each mode counted, and the flagged
// ones left out or counted on purpose.
export function figuresText(f: ClassFigures): string {
  const shown = (m: number | null) => (m === null ? '–' : m.toFixed(2));
  let text = tr(
    "The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs)",
    tr('when both move'),
    shown(f.both.mean),
    String(f.both.counted),
    tr('when one moves'),
    shown(f.one.mean),
    String(f.one.counted),
  );
  const leftOut = f.both.leftOut + f.one.leftOut;
  if (leftOut > 0) text += ` ${tr('%n flagged run(s) are left out.').replace('%n', String(leftOut))}`;
  if (f.included > 0) text += ` ${tr('%n flagged run(s) are counted on purpose.').replace('%n', String(f.included))}`;
  return text;
}

// include(index, on): the teacher ticked or cleared a flagged run's box.
// Each run is a group of its own: its fields on one line, the box to count
// it beside its number, and its reasons on a line of their own below, as
// wide as the screen, so that a narrow screen shows them without sliding.
export function runsView(include: (index: number, on: boolean) => void): RunsView {
  const box = el('div', {
    class: 'class-runs-scroll',
    tabindex: '0',
    role: 'region',
    'aria-labelledby': 'class-runs-title',
  });
  const title = el('h3', { id: 'class-runs-title' }, tr("The class's runs"));
  const table = el('table', { class: 'class-runs', 'aria-labelledby': 'class-runs-title' });
  const head = el('tr');
  const names = ['#', tr('Count it'), tr('Name'), tr('Mode'), tr('Starting points'), tr('Meetings'), tr('Seconds')];
  for (const h of [...names, tr('Ending')]) head.append(el('th', { scope: 'col' }, h));
  table.append(el('thead'));
  must(table.tHead, 'the runs head').append(head);
  box.append(table);
  const section = el('section', { class: 'class-runs-box', id: 'class-runs' });
  section.append(title, box);
  section.hidden = true;

  function draw(runs: ClassRun[], checks: RunCheck[]) {
    section.hidden = runs.length === 0;
    for (const group of [...table.tBodies]) group.remove();
    runs.forEach((r, i) => {
      const check = checks[i] ?? { flags: [], counted: true };
      const group = el('tbody', { class: check.counted ? 'counted' : 'left-out', 'data-mode': r.mode });
      const row = el('tr', { class: 'class-run' });
      row.append(el('th', { scope: 'row' }, String(i + 1)));
      const counts = el('td', { class: 'class-run-include' });
      if (check.flags.length > 0) {
        const tick = el('input', {
          type: 'checkbox',
          'data-run': String(i),
          'aria-label': `${i + 1}: ${tr('Count the run')}`,
        });
        tick.checked = r.included;
        tick.addEventListener('change', () => include(i, tick.checked));
        counts.append(tick);
      }
      row.append(counts);
      const cells = [
        r.who,
        modeName(r.mode),
        pointsText(r),
        String(r.meetings),
        r.seconds === null ? '' : tr('%1 s', String(r.seconds)),
        endingText(r),
      ];
      // The meetings and the seconds are numbers, read down their right edge.
      cells.forEach((c, k) => row.append(el('td', k === 3 || k === 4 ? { class: 'number' } : {}, c)));
      group.append(row);
      if (check.flags.length > 0) {
        const why = el('tr', { class: 'class-run-why' });
        const cell = el('td', { colspan: String(names.length + 1) });
        const reasons = el('div', { class: 'class-run-reasons' });
        reasons.append(el('span', { class: 'class-run-why-title' }, `${tr('Left out because')}: `));
        for (const f of check.flags) reasons.append(el('span', { 'data-flag': f.flag }, `${reasonText(f)} `));
        cell.append(reasons);
        why.append(cell);
        group.append(why);
      }
      table.append(group);
    });
  }

  return { box: section, draw };
}
