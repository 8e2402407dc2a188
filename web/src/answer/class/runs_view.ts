// The class's runs on the page, a row each with every field its record or
// file gave (who, mode, starting points, meetings, seconds, how it ended),
// its flags with their reasons as the engine says them, and a box to count
// a flagged run on purpose. The engine decides the flags and the figures;
// this lays them out.
import { el } from '../dom';
import { tr } from '../texts';
import { must } from '../../must';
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
  for (const h of ['#', tr('Name'), tr('Mode'), tr('Starting points'), tr('Meetings'), tr('Seconds'), tr('Ending')])
    head.append(el('th', { scope: 'col' }, h));
  head.append(el('th', { scope: 'col' }, tr('Left out because')), el('th', { scope: 'col' }, tr('Count it')));
  table.append(el('thead'), el('tbody'));
  must(table.tHead, 'the runs head').append(head);
  const body = table.tBodies[0];
  box.append(table);
  const section = el('section', { class: 'class-runs-box', id: 'class-runs' });
  section.append(title, box);
  section.hidden = true;

  function draw(runs: ClassRun[], checks: RunCheck[]) {
    section.hidden = runs.length === 0;
    body.replaceChildren();
    runs.forEach((r, i) => {
      const check = checks[i] ?? { flags: [], counted: true };
      const row = el('tr', { class: check.counted ? 'counted' : 'left-out', 'data-mode': r.mode });
      const cells = [
        String(i + 1),
        r.who,
        modeName(r.mode),
        pointsText(r),
        String(r.meetings),
        r.seconds === null ? '' : tr('%1 s', String(r.seconds)),
        endingText(r),
      ];
      // The meetings and the seconds are numbers, read down their right edge.
      cells.forEach((c, k) =>
        row.append(
          el(k === 0 ? 'th' : 'td', k === 0 ? { scope: 'row' } : k === 4 || k === 5 ? { class: 'number' } : {}, c),
        ),
      );
      const reasons = el('td', { class: 'class-run-reasons' });
      for (const f of check.flags) reasons.append(el('p', { 'data-flag': f.flag }, reasonText(f)));
      const counts = el('td', { class: 'class-run-include' });
      if (check.flags.length > 0) {
        const label = el('label');
        const tick = el('input', { type: 'checkbox', 'data-run': String(i) }) as HTMLInputElement;
        tick.checked = r.included;
        tick.addEventListener('change', () => include(i, tick.checked));
        label.append(tick, el('span', {}, tr('Count the run')));
        counts.append(label);
      }
      row.append(reasons, counts);
      body.append(row);
    });
  }

  return { box: section, draw };
}
